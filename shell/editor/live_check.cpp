// The editor's check of the held texts.
#include "shell/editor/live_check.h"

#include <filesystem>

#include "platform/headless.h"
#include "platform/text_source.h"
#include "shell/check.h"
#include "shell/editor/mod_document.h"

namespace zb {

ProblemLog CheckHeld(PictureLoader& pictures, const std::string& programFolder,
                     const ModDocument& doc)
{
    // Declared before the engine and so destroyed after it: the engine is given only a pointer to
    // it.
    HeldTexts held;
    for (const ModDocumentFile& f : doc.files())
        if (f.isText() && f.changed())
            held.hold(f.path, f.held);
    HeadlessEngine run(pictures, programFolder);
    Engine& e = *run.engine;
    e.sv.texts = &held;
    // CheckMod reads the entry at currentMod, so the document's MOD is put at index 0 as the only
    // one.
    e.mods[0] = doc.mod();
    e.modCount = 1;
    e.currentMod = 0;
    return CheckMod(e);
}

std::optional<size_t> ProblemFile(const ModDocument& doc, const Problem& p)
{
    namespace fs = std::filesystem;
    // Both paths are normalised as text, so "mod/./enemy.txt" matches "mod/enemy.txt" even when no
    // such file is on disk.
    const fs::path file = fs::path(p.file).lexically_normal();
    for (size_t i = 0; i < doc.files().size(); ++i)
        if (fs::path(doc.file(i).path).lexically_normal() == file)
            return i;
    return std::nullopt;
}

} // namespace zb
