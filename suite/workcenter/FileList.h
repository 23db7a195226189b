// The file-information text of GetFileList for one file of the server's package folder:
//   <Modify>yyyy-mm-dd hh:nn:ss</Modify><Path>C:\KRV\Server\S_PKG\Name.dll</Path>
// The package folder is HKLM\Software\KRV\Suite "PackagePath", else the ServerPath of
// HKLM\Software\KRV\Corvane followed by "S_PKG\", else C:\KRV\Server\S_PKG\. A file that is not
// there answers an empty text. The name must be a plain file name (no folder, no "..").
#pragma once

#include <string>

namespace suite {

std::string PackageFolder();
std::string FileInformation(const std::string& fileName);

}  // namespace suite
