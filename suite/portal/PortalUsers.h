// The portal's user directory and its answers to "PORTAL.getAllUser": the request names the asking
// user (Access/Authentication@user) and the organization (Access/Organization@name, a company ID);
// the answer lists the active users of that company's database as records
//
//   <?xml version="1.0" encoding="GB2312"?>
//   <Response>
//   <Status code="0" Description="OK"/>
//   <Record><Field name="Id" value="DS"/><Field name="Name" value="..."/></Record>
//   ...
//   </Response>
//
// or refuses with a Status whose code is not "0": "1" the asking user is no active user of the
// organization, "2" no company has that ID, "3" the request is not XML or lacks the organization.
// Texts are database text (GB2312 bytes), escaped for the attribute values they go into.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct PortalUser {
    std::string Id;
    std::string Name;
};

// The active users of the company with this ID among the company databases of the data folder, in
// the order of their IDs; false when no database belongs to that company.
bool FindPortalUsers(const std::filesystem::path& dataFolder, std::string_view companyID,
                     std::vector<PortalUser>& users);

// The answer texts.
std::string PortalUsersAnswer(const std::vector<PortalUser>& users);
std::string PortalRefusal(std::string_view code, std::string_view description);

// Answers one getAllUser request from the users of the data folder.
std::string AnswerGetAllUser(const std::filesystem::path& dataFolder, std::string_view request);

// Text made fit for an XML attribute value between double quotes.
std::string XmlAttributeText(std::string_view text);

}  // namespace suite
