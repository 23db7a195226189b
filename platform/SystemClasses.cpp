/*
 * Maps a ProgID, compared without case, to a new XML HTTP request object when it is either of that
 * class's two names, and to nullptr otherwise.
 */
#include "platform/SystemClasses.h"

#include "platform/SysUtils.h"
#include "platform/XmlHttp.h"

namespace plat {

DispatchPtr CreateSystemObject(std::string_view progID) {
    if (SameText(progID, kXmlHttpProgID) || SameText(progID, kXmlHttpOldProgID))
        return CreateXmlHttpRequest();
    return nullptr;
}

}  // namespace plat
