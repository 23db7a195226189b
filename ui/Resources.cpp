/*
 * Keeps a process-wide, mutex-guarded map from NameKey of a definition's class name to its
 * registered resource. Registration, lookup and listing each take the lock. Entries live in
 * unique_ptrs that no function here erases, so the pointers handed out stay valid.
 */
#include "ui/Resources.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/Exceptions.h"
#include "ui/DfmParser.h"
#include "ui/System.h"

namespace ui {

namespace {
struct ResourceTable {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TFormResource>> byClass;  // upper-case class name
};
ResourceTable& Table() {
    static ResourceTable table;
    return table;
}
}  // namespace

void RegisterFormResource(std::string_view fileName, std::string_view text) {
    std::string className = DefinitionClassName(text);
    if (className.empty())
        throw plat::EReadError(std::string(fileName) + "(1): the first line names no class");
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    // operator[] makes an empty slot for a new key, so a filled slot means the class was
    // registered before; the first registration is kept and later ones are ignored.
    auto& slot = table.byClass[NameKey(className)];
    if (slot) return;
    slot = std::make_unique<TFormResource>(TFormResource{className, std::string(fileName), text});
}

const TFormResource* FindFormResource(std::string_view className) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.byClass.find(NameKey(className));
    return it == table.byClass.end() ? nullptr : it->second.get();
}

std::vector<const TFormResource*> FormResources() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    std::vector<const TFormResource*> all;
    for (auto& [key, resource] : table.byClass)
        all.push_back(resource.get());
    return all;
}

}  // namespace ui
