/*
 * Turns any caught exception into the platform's message and class name, and answers ancestry
 * questions by walking each class's chain of names.
 */
#include "platform/Exceptions.h"

#include <new>
#include <stdexcept>

#include "platform/SysUtils.h"

namespace plat {

bool Exception::InheritsFrom(const std::string& className) const {
    // The chain starts at the class itself and ends at Exception, so a derived class matches every
    // one of its ancestors' names.
    for (const char* name : ClassChain()) {
        if (SameText(name, className)) return true;
    }
    return false;
}

std::string ExceptionMessage(const std::exception& e) {
    if (auto* pe = dynamic_cast<const Exception*>(&e)) return pe->Message();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "Out of memory";
    return e.what();
}

std::string ExceptionClassName(const std::exception& e) {
    if (auto* pe = dynamic_cast<const Exception*>(&e)) return pe->ClassName();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "EOutOfMemory";
    if (dynamic_cast<const std::out_of_range*>(&e)) return "ERangeError";
    return "Exception";
}

}  // namespace plat
