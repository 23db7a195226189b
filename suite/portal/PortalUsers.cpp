/*
 * Answers a PORTAL.getAllUser request. The request's XML is parsed with libxml2, and the
 * Organization's name and the Authentication's user are taken from it in code page 936. The data
 * folder's databases, all but the system database, are searched for the one whose CompanyID
 * setting matches. Its active users, MA006 = 'Y', are then listed in MA001 order in an XML answer
 * declared GB2312. Failures become refusals: code 3 for a request with no XML or no organization,
 * 2 for an unknown organization, and 1 for a user who is not active there.
 */
#include "suite/portal/PortalUsers.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Markup.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/db/SqliteDb.h"

namespace suite {
namespace {

constexpr unsigned kDatabaseCodePage = 936;

// The first element of this name below node (depth first), or nullptr.
xmlNode* FindElement(xmlNode* node, const char* name) {
    // Each sibling is tested before its subtree is searched, so the node passed in can itself be
    // the match.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            return n;
        if (xmlNode* found = FindElement(n->children, name)) return found;
    }
    return nullptr;
}

// An attribute of the request as database text (the parser gives UTF-8).
std::string AttributeText(xmlNode* element, const char* name) {
    // A missing element or attribute gives an empty text, which AnswerGetAllUser then compares
    // like any other ID.
    if (!element) return {};
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    const std::string utf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    try {
        return plat::Utf8ToCodePage(kDatabaseCodePage, utf8);
    } catch (const plat::Exception&) {
        return utf8;  // no GB2312 form: it matches no ID anyway
    }
}

// The test is whether the ID is among the company's active users, by exact byte comparison.
bool IsActiveUser(const std::vector<PortalUser>& users, const std::string& id) {
    for (const PortalUser& user : users)
        if (user.Id == id) return true;
    return false;
}

}  // namespace

std::string XmlAttributeText(std::string_view text) {
    return plat::MarkupEscaped(text, plat::TMarkupKind::XmlAttribute);
}

bool FindPortalUsers(const std::filesystem::path& dataFolder, std::string_view companyID,
                     std::vector<PortalUser>& users) {
    // The list is cleared first, so a false result always leaves it empty.
    users.clear();
    std::error_code ec;
    // The error_code form does not throw: a folder that cannot be opened simply yields no entries,
    // and is reported after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
        const std::string file = entry.path().filename().string();
        if (!plat::EndsText(".db", file) || plat::SameText(file, std::string(kSystemDatabaseName) + ".db"))
            continue;
        Database db(entry.path(), OpenMode::ReadOnly);
        Statement company = db.Prepare("SELECT MA003 FROM KRVINTMA WHERE MA001 = 'CompanyID'");
        // A database with no CompanyID row, or with a different ID, is skipped. The first match in
        // directory order wins.
        if (!company.Step() || company.Text(0) != companyID) continue;
        Statement rows = db.Prepare("SELECT MA001, MA002 FROM KRVMA WHERE MA006 = 'Y' ORDER BY MA001");
        while (rows.Step())
            users.push_back({rows.Text(0), rows.Text(1)});
        // True is returned even when the company has no active users.
        return true;
    }
    if (ec) throw plat::EInOutError("Cannot read the data folder " + dataFolder.string(), ec.value());
    return false;
}

std::string PortalUsersAnswer(const std::vector<PortalUser>& users) {
    std::string answer =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Response>\r\n"
        "<Status code=\"0\" Description=\"OK\"/>\r\n";
    // Ids and names are written as the database bytes, escaped for attributes, inside the GB2312
    // declaration.
    for (const PortalUser& user : users)
        answer += "<Record><Field name=\"Id\" value=\"" + XmlAttributeText(user.Id) +
                  "\"/><Field name=\"Name\" value=\"" + XmlAttributeText(user.Name) + "\"/></Record>\r\n";
    return answer + "</Response>\r\n";
}

std::string PortalRefusal(std::string_view code, std::string_view description) {
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Response>\r\n<Status code=\"" +
           XmlAttributeText(code) + "\" Description=\"" + XmlAttributeText(description) +
           "\"/>\r\n</Response>\r\n";
}

std::string AnswerGetAllUser(const std::filesystem::path& dataFolder, std::string_view request) {
    // XML_PARSE_NONET keeps the parser off the network, and the other two flags keep libxml from
    // printing. The unique_ptr frees the document on every return.
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(request.data(), static_cast<int>(request.size()), "request.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc) return PortalRefusal("3", "The request is not XML");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* organization = FindElement(root, "Organization");
    if (!organization) return PortalRefusal("3", "The request names no organization");
    const std::string companyID = AttributeText(organization, "name");
    const std::string userID = AttributeText(FindElement(root, "Authentication"), "user");

    std::vector<PortalUser> users;
    // The organization is checked before the user, so an unknown company is reported as such
    // whatever user is named.
    if (!FindPortalUsers(dataFolder, companyID, users))
        return PortalRefusal("2", "Unknown organization '" + companyID + "'");
    if (!IsActiveUser(users, userID))
        return PortalRefusal("1", "User '" + userID + "' has no access to the portal");
    return PortalUsersAnswer(users);
}

}  // namespace suite
