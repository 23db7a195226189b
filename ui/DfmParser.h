// The text syntax of form definitions:
//
//     object frmDemo: TfrmDemo              (a derived form's file starts with `inherited`)
//       Caption = 'Demo'#13#10'second line' + ' and more'
//       Font.Name = '宋体'                  (dotted names reach object-valued properties)
//       BorderIcons = [biSystemMenu]        (sets)
//       OnShow = FormShow                   (handler names of the form's published methods)
//       object lblName: TLabel ... end      (owned components, nested by parent)
//       Items.Strings = ( 'a' 'b' )         (lists of values)
//       Columns = < item Width = 10 end >   (collections)
//       Glyph.Data = { 0A0B... }            (binary data)
//     end
//
// Files are UTF-8. Strings become program-code-page text (#nnn is a Unicode code point). A syntax
// error raises EReadError "file(line): what".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/DfmValue.h"

namespace ui {

struct TDfmObject {
    enum TKind { okObject, okInherited, okInline };
    TKind Kind = okObject;
    std::string Name;
    std::string ClassName;
    int Position = -1;  // the [n] after the class name
    std::vector<TDfmProperty> Props;
    std::vector<TDfmObject> Children;
    int Line = 0;
};

TDfmObject ParseFormDefinition(std::string_view text, std::string_view fileName);
// The class name on the first line of a definition ("TfrmDemo"), or empty.
std::string DefinitionClassName(std::string_view text);

}  // namespace ui
