// The new MOD's template: every file written from its format, with the pictures drawn for it
// (shell/template_pictures).
#include "shell/mod_template.h"

#include <filesystem>
#include <fstream>

#include "content/data_text.h"
#include "content/formats.h"
#include "core/report_text.h"
#include "shell/template_pictures.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// The MOD's own page, which travels with it: it names the guide, never a path of this computer.
std::string helpPage(const std::string& name)
{
    const std::string title = HtmlEscaped(name);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n" +
           "<p>This page is what menu Help shows for this MOD: rewrite it for your "
           "players.</p>\n"
           "<p>Every file of the MOD is plain text. Each row of a data file is a "
           "label and a value; the label says what the value is.</p>\n"
           "<p>The MOD author's guide, which tells every value of every data file, "
           "is the help page of Zorbleflux, the MOD that comes with Zimbrool: run "
           "Zorbleflux and open Help, Contents. Editing, checking, play-testing and "
           "sharing a MOD are in the MOD authors' manual, mod-authors.md among "
           "Zimbrool's documents.</p>\n"
           "</body></html>\n";
}

std::string firstRunPage(const std::string& name)
{
    const std::string title = HtmlEscaped(name);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>Welcome to " + title + "</h1>\n" +
           "<p>This page opens once, the first time a player runs the MOD. Rewrite it to "
           "greet your players (first_run.htm in the MOD's folder).</p>\n</body></html>\n";
}

// True only when the file was opened, written and closed without an error; an existing file is
// replaced.
bool writeFile(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, opening the file fails and
    // the result says so.
    fs::create_directories(path.parent_path(), ec);
    // Binary, because text mode on Windows would put a carriage return before every byte 0x0A,
    // which would corrupt the pictures.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Closed before the test, since buffered bytes may reach the disk only now and a full disk
    // would otherwise go unnoticed.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool WriteModTemplate(const std::string& folder, const std::string& name)
{
    const fs::path top(folder);
    bool written = true;
    const auto write = [&](const std::string& path, const std::string& bytes) {
        written = written && writeFile(top / path, bytes);
    };
    // Every file from its format: labels are the fields' names and meanings, values the
    // defaults; a scheme of the defaults, one value a line as the scheme list writes them.
    for (const FileFormat& f : FileFormats()) {
        if (f.inNewMod && (f.folder == "data" || f.file == "iface.txt"))
            write((f.folder.empty() ? "" : f.folder + "/") + f.file, NewDataFileText(f, "\n"));
    }
    write("Normal.zfs", NewDataFileText(*FindFormat("Normal.zfs"), "\r\n"));
    write("help/index.htm", helpPage(name));
    write("first_run.htm", firstRunPage(name));
    for (const auto& [path, bytes] : TemplatePictures())
        write(path, bytes);
    std::error_code ec;
    fs::create_directories(top / "music", ec);
    return written && !ec;
}

} // namespace zb
