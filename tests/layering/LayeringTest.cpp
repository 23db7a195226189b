// The layers of the tree, bottom to top: platform, ui, controls, runtime, condition, options,
// report, gltb07, plugin. A layer builds only on the layers below it, and none of them on the
// reference suite (suite/), which stands beside the product and may use any layer. Inside the form
// library the units are ordered too: a unit's header builds only on the units below it, so that
// the library reads bottom to top (an implementation file may reach up, as the screen and the
// active form are reached from controls).
//
// The tests read the include lines of every source file and the links of every CMakeLists.txt of
// the layers' folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kLayers = {"platform", "ui",     "controls", "runtime", "condition",
                                          "options",  "report", "gltb07",   "plugin"};
constexpr const char* kSuite = "suite";

// The units of the form library, bottom to top. A file belongs to the longest unit its name starts
// with (StdCtrlsEdit.cpp to StdCtrls, WireCodec.h to WireCodec); a new unit takes its place here.
const std::vector<std::string> kUiUnits = {
    "Types",       "Messages",   "System",         "TypInfo",    "Persistent", "Component",      "DfmValue",
    "StringList",  "Classes",    "Windows",        "Graphics",   "Canvas",     "ClippingCanvas", "Bitmap",
    "CairoCanvas", "ImgList",    "DfmParser",      "Resources",  "Controls",   "UITypes",        "UIDriver",
    "Menus",       "StdCtrls",   "ExtCtrls",       "QuickRpt",   "Mask",       "Buttons",        "Spin",
    "Grids",       "Aligrid",    "ListView",       "TreeView",   "ToolWin",    "ComCtrls",       "Tabs",
    "Forms",       "Dialogs",    "ScriptedDriver", "FormReader", "DB",         "DBClient",       "WireCodec",
    "WireMessage", "WireSocket", "WireClient",     "SConnect"};

fs::path SourceRoot() {
    return GLTB_SOURCE_ROOT;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rank of a folder of the tree among the layers; the suite ranks above them all; nothing for a
// folder that is no layer.
std::optional<std::size_t> Rank(const std::string& folder) {
    const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    if (it != kLayers.end()) return static_cast<std::size_t>(it - kLayers.begin());
    if (folder == kSuite) return kLayers.size();
    return std::nullopt;
}

// Whether a file of layer `from` may use layer `to`.
bool MayUse(const std::string& from, const std::string& to) {
    return *Rank(to) <= *Rank(from);
}

std::vector<std::string> LayerFolders() {
    std::vector<std::string> folders;
    for (const std::string& layer : kLayers)
        if (fs::is_directory(SourceRoot() / layer)) folders.push_back(layer);
    folders.push_back(kSuite);
    return folders;
}

std::vector<fs::path> FilesBelow(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        if (std::find(names.begin(), names.end(), p.extension().string()) != names.end() ||
            std::find(names.begin(), names.end(), p.filename().string()) != names.end())
            files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct IncludeLine {
    fs::path File;
    int Line = 0;
    std::string Target;  // as written between the quotes
};

std::vector<IncludeLine> IncludeLines(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<IncludeLine> lines;
    std::istringstream in(ReadText(file));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, include)) lines.push_back({file, n, m[1]});
    }
    return lines;
}

std::string Where(const fs::path& file, int line) {
    return fs::relative(file, SourceRoot()).string() + ":" + std::to_string(line);
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults)
        text += "\n  " + f;
    return text;
}

// ---- CMake ----

struct CMakeCommand {
    std::string Name;
    std::vector<std::string> Args;
};

// The commands of a CMakeLists.txt with their arguments, comments removed.
std::vector<CMakeCommand> CMakeCommands(const fs::path& file) {
    std::string text;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);)
        text += line.substr(0, line.find('#')) + "\n";
    static const std::regex command(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\))");
    std::vector<CMakeCommand> commands;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), command); it != std::sregex_iterator();
         ++it) {
        CMakeCommand c{(*it)[1], {}};
        std::istringstream args((*it)[2].str());
        for (std::string arg; args >> arg;)
            c.Args.push_back(arg);
        commands.push_back(std::move(c));
    }
    return commands;
}

// The libraries each layer's CMake files define, by name.
std::map<std::string, std::string> LibraryLayers() {
    std::map<std::string, std::string> layers;
    for (const std::string& layer : LayerFolders()) {
        for (const fs::path& file : FilesBelow(SourceRoot() / layer, {"CMakeLists.txt"})) {
            for (const CMakeCommand& c : CMakeCommands(file)) {
                if (c.Args.empty()) continue;
                if (c.Name == "add_library") layers[c.Args[0]] = layer;
                if (c.Name == "gltb_edition_library") {
                    layers[c.Args[0]] = layer;
                    for (const char* edition : {"_current", "_classic", "_traditional"})
                        layers[c.Args[0] + edition] = layer;
                }
            }
        }
    }
    return layers;
}

// The libraries a command links (the target itself, keywords and source files left out).
std::vector<std::string> LinkedLibraries(const CMakeCommand& c) {
    std::vector<std::string> linked;
    if (c.Name == "target_link_libraries") {
        for (std::size_t i = 1; i < c.Args.size(); ++i)
            linked.push_back(c.Args[i]);
    } else if (c.Name == "gltb_edition_library") {
        bool libs = false;
        for (std::size_t i = 1; i < c.Args.size(); ++i) {
            const std::string& a = c.Args[i];
            if (a == "SOURCES" || a == "PACKAGE_SOURCES" || a == "LIBS" || a == "PUBLIC_LIBS") {
                libs = a == "LIBS" || a == "PUBLIC_LIBS";
                continue;
            }
            if (libs) linked.push_back(a);
        }
    }
    return linked;
}

// The unit of the form library a file name belongs to.
std::optional<std::size_t> UiUnit(const std::string& baseName) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < kUiUnits.size(); ++i) {
        if (baseName.starts_with(kUiUnits[i]) && (!best || kUiUnits[i].size() > kUiUnits[*best].size()))
            best = i;
    }
    return best;
}

}  // namespace

TEST(Layering, IncludesRunFromHigherLayersToLowerOnes) {
    std::vector<std::string> faults;
    for (const std::string& layer : LayerFolders()) {
        for (const fs::path& file : FilesBelow(SourceRoot() / layer, {".h", ".cpp", ".hpp", ".cc"})) {
            for (const IncludeLine& inc : IncludeLines(file)) {
                const std::string top = inc.Target.substr(0, inc.Target.find('/'));
                if (top == inc.Target || !Rank(top)) continue;  // a file beside it, or outside the layers
                if (!MayUse(layer, top))
                    faults.push_back(Where(inc.File, inc.Line) + " (" + layer + ") includes " + inc.Target);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << "includes from a lower layer to a higher one:" << Listed(faults);
}

TEST(Layering, LinksRunFromHigherLayersToLowerOnes) {
    const std::map<std::string, std::string> libraries = LibraryLayers();
    ASSERT_TRUE(libraries.count("plat") && libraries.count("ui")) << "the layers' libraries were not found";
    std::vector<std::string> faults;
    for (const std::string& layer : LayerFolders()) {
        for (const fs::path& file : FilesBelow(SourceRoot() / layer, {"CMakeLists.txt"})) {
            for (const CMakeCommand& c : CMakeCommands(file)) {
                for (const std::string& lib : LinkedLibraries(c)) {
                    const auto it = libraries.find(lib);
                    if (it == libraries.end()) continue;  // an outside library
                    if (!MayUse(layer, it->second))
                        faults.push_back(fs::relative(file, SourceRoot()).string() + " (" + layer +
                                         ") links " + lib + " (" + it->second + ")");
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << "links from a lower layer to a higher one:" << Listed(faults);
}

TEST(Layering, TheFormLibraryReadsBottomToTop) {
    std::vector<std::string> faults;
    for (const fs::path& file : FilesBelow(SourceRoot() / "ui", {".h", ".cpp"})) {
        const auto unit = UiUnit(file.stem().string());
        if (!unit) {
            faults.push_back(fs::relative(file, SourceRoot()).string() + " belongs to no unit of the order");
            continue;
        }
        if (file.extension() != ".h") continue;
        for (const IncludeLine& inc : IncludeLines(file)) {
            if (!inc.Target.starts_with("ui/")) continue;
            const std::string name = fs::path(inc.Target).stem().string();
            const auto used = UiUnit(name);
            if (!used)
                faults.push_back(Where(inc.File, inc.Line) + " includes " + inc.Target + " of no unit");
            else if (*used > *unit)
                faults.push_back(Where(inc.File, inc.Line) + " (" + kUiUnits[*unit] + ") includes " +
                                 inc.Target + " (" + kUiUnits[*used] + ")");
        }
    }
    EXPECT_TRUE(faults.empty()) << "form library units building on higher ones:" << Listed(faults);
}
