/*
 * Turns the table that FileFormats() returns into one indented JSON text, an object keyed by file
 * name. FormatsJson walks the files and passes each part to partJson, which passes its fields to
 * fieldJson; that one calls itself for the fields a special word adds. No state is kept between
 * calls. Arrays keep the table's order, while nlohmann's json sorts the keys of an object by name.
 * The key names and words are written out here, so changing one changes what a reader of the JSON
 * must look for.
 */
#include "shell/formats_json.h"

#include <nlohmann/json.hpp>

#include "content/formats.h"

namespace zb {

namespace {

using nlohmann::json;

const char* whenName(Unusual::When w)
{
    switch (w) {
    case Unusual::When::Below: return "below";
    case Unusual::When::AtMost: return "at most";
    case Unusual::When::Equal: return "equal";
    case Unusual::When::AtLeast: return "at least";
    case Unusual::When::Above: return "above";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new case is not named.
    return "below";
}

const char* pictureInName(PictureIn in)
{
    return in == PictureIn::Base ? "base" : in == PictureIn::Mask ? "mask" : "pair";
}

json fieldJson(const FieldFormat& f)
{
    json j = {{"name", f.name},
              {"label", f.label},
              {"meaning", f.meaning},
              {"kind", KindName(f.kind)},
              {"default", f.defaultValue}};
    if (f.kind == FieldKind::Whole || f.kind == FieldKind::Row) {
        j["bits"] = f.bits;
        j["accepted"] = {{"from", static_cast<int64_t>(f.lo)}, {"to", static_cast<int64_t>(f.hi)}};
    }
    if (f.kind == FieldKind::Picture)
        j["picture in"] = pictureInName(f.pictureIn);
    if (f.kind == FieldKind::Row)
        j["row of"] = f.rowOf;
    // Both keys are left out when no usual range is given, so a reader must test for them.
    if (!f.usual.empty()) {
        j["usual"] = f.usual;
        json outside = json::array();
        for (const Unusual& u : f.unusual)
            outside.push_back(
                {{"when", whenName(u.when)}, {"value", u.bound}, {"effect", u.effect}});
        j["outside usual"] = outside;
    }
    if (f.kind == FieldKind::Special) {
        json variants = json::array();
        for (const SpecialVariant& v : f.variants) {
            json adds = json::array();
            // The recursion ends at variants whose added fields are not Special themselves.
            for (const FieldFormat& a : v.adds)
                adds.push_back(fieldJson(a));
            variants.push_back({{"word", v.word}, {"meaning", v.meaning}, {"adds", adds}});
        }
        j["variants"] = variants;
    }
    return j;
}

json partJson(const FormatPart& p)
{
    switch (p.is) {
    case FormatPart::Is::Separator: return {{"separator", p.heading}};
    case FormatPart::Is::Field: return {{"field", fieldJson(p.field)}};
    // The count's highest accepted value is given again as the capacity: a field with hi 50 has
    // capacity 50.
    case FormatPart::Is::Count: return {{"count", fieldJson(p.field)}, {"capacity", p.field.hi}};
    case FormatPart::Is::Rows: {
        json row = json::array();
        for (const FieldFormat& f : p.row)
            row.push_back(fieldJson(f));
        return {{"rows",
                 {{"row name", p.rowName},
                  {"first number", p.firstNumber},
                  {"heading", p.heading},
                  {"separator per row", p.separatorPerRow},
                  {"fields", row}}}};
    }
    }
    // An unknown kind of part becomes a JSON null in the array.
    return {};
}

} // namespace

std::string FormatsJson()
{
    // Made an object at once, so an empty table prints as {} and not as null.
    json files = json::object();
    for (const FileFormat& f : FileFormats()) {
        json parts = json::array();
        for (const FormatPart& p : f.parts)
            parts.push_back(partJson(p));
        files[f.file] = {{"folder", f.folder},     {"about", f.about},       {"header", f.header},
                         {"labelled", f.labelled}, {"optional", f.optional}, {"parts", parts}};
    }
    // dump throws on a string that is not valid UTF-8, so the table's texts must be.
    return files.dump(2) + "\n";
}

} // namespace zb
