// The form definitions embedded in the modules of the process (see cmake/Embed.cmake): each file
// is registered under its name and found by the class name on its first line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct TFormResource {
    std::string ClassName;  // from the first line: object frmX: TfrmX
    std::string FileName;
    std::string_view Text;  // UTF-8, kept by the module that embeds it
};

// Called by the generated embedding code when a module is loaded. A file whose first line names
// no class raises EReadError; a second file for the same class is ignored (the same definition
// embedded in two modules).
void RegisterFormResource(std::string_view fileName, std::string_view text);
// The definition of a class (without regard to case), or nullptr.
const TFormResource* FindFormResource(std::string_view className);
std::vector<const TFormResource*> FormResources();

}  // namespace ui
