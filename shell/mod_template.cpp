// The new MOD's template: every file written from its format, with the pictures drawn for it
// (shell/template_pictures).
#include "shell/mod_template.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "content/data_text.h"
#include "content/formats.h"
#include "shell/template_pictures.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

std::string escapedHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A link to a local file, every byte but letters, digits and "/-._~" escaped.
std::string fileUrl(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : fs::path(path).lexically_normal().string()) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos)
            url += static_cast<char>(c);
        else
            url.append(1, '%').append(1, kHex[c >> 4]).append(1, kHex[c & 15]);
    }
    return url;
}

std::string helpPage(const std::string& name, const std::string& guide)
{
    const std::string title = escapedHtml(name);
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                       "</title></head>\n<body>\n<h1>" + title + "</h1>\n" +
                       "<p>This page is what menu Help shows for this MOD: rewrite it for your "
                       "players.</p>\n"
                       "<p>Every file of the MOD is plain text. Each row of a data file is a "
                       "label and a value; the label says what the value is. Save a file while "
                       "the start panel shows and the game reads it again.</p>\n"
                       "<p>The MOD author's guide, which tells every value of every data file, "
                       "is the help page of Zorbleflux, the MOD that comes with Zimbrool: run "
                       "Zorbleflux and open Help, Contents.";
    if (!guide.empty())
        page += " On this computer it is <a href=\"" + fileUrl(guide) + "\">here</a>.";
    page += "</p>\n<p>When the MOD is ready, Menu, Pack MOD... writes a zip to share.</p>\n"
            "</body></html>\n";
    return page;
}

std::string firstRunPage(const std::string& name)
{
    const std::string title = escapedHtml(name);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>Welcome to " + title + "</h1>\n" +
           "<p>This page opens once, the first time a player runs the MOD. Rewrite it to "
           "greet your players (first_run.htm in the MOD's folder).</p>\n</body></html>\n";
}

bool writeFile(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool WriteModTemplate(const std::string& folder, const std::string& name, const std::string& guide)
{
    const fs::path top(folder);
    bool written = true;
    const auto write = [&](const std::string& path, const std::string& bytes) {
        written = written && writeFile(top / path, bytes);
    };
    // Every file from its format: labels are the fields' names and meanings, values the
    // defaults; a scheme of the defaults, one value a line as the scheme list writes them.
    for (const FileFormat& f : FileFormats()) {
        if (f.folder == "data" || f.file == "iface.txt")
            write((f.folder.empty() ? "" : f.folder + "/") + f.file, NewDataFileText(f, "\n"));
    }
    write("Normal.zfs", NewDataFileText(*FindFormat("Normal.zfs"), "\r\n"));
    write("help/index.htm", helpPage(name, guide));
    write("first_run.htm", firstRunPage(name));
    for (const auto& [path, bytes] : TemplatePictures())
        write(path, bytes);
    std::error_code ec;
    fs::create_directories(top / "music", ec);
    return written && !ec;
}

} // namespace zb
