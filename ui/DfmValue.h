// The values of a form-definition text as the parser hands them to the objects being read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct TDfmProperty;

struct TDfmValue {
    enum TKind {
        vaInteger,     // 12, -3, $FF
        vaFloat,       // 1.5
        vaString,      // 'text' #13 ... joined by +, already in the program code page
        vaIdent,       // clWindow, True, alClient, a handler name
        vaSet,         // [fsBold, fsItalic]
        vaList,        // ( 'a' 'b' ) -- the lines of a string list, or other values
        vaCollection,  // < item ... end >
        vaBinary,      // { 0A0B... } as bytes
    };
    TKind Kind = vaInteger;
    std::int64_t Int = 0;
    double Float = 0.0;
    std::string Text;                              // vaString, vaIdent, vaBinary
    std::string Utf8;                              // vaString as written (UTF-8)
    std::vector<std::string> Names;                // vaSet
    std::vector<TDfmValue> List;                   // vaList
    std::vector<std::vector<TDfmProperty>> Items;  // vaCollection: the properties of each item
    int Line = 0;
};

struct TDfmProperty {
    std::string Name;  // may be dotted: Font.Name
    TDfmValue Value;
    int Line = 0;
};

}  // namespace ui
