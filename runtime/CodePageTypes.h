// Types shared by the client and server profile and the code-page converter.
#pragma once

#include <cstdint>

// How text or fonts change between two code pages (program, screen, database).
enum TCodePageChangeType : std::uint8_t {
    cpcNone = 0,      // no conversion
    cpcBig5ToGB = 1,  // Big5 text becomes GB2312
    cpcGBToBig5 = 2,  // GB2312 text becomes Big5
    cpcBig5Font = 3,  // no conversion, Big5 font
    cpcGBFont = 4,    // no conversion, GB2312 font
};

// Whether a component reads the client profile or the server profile.
enum TDesignType : std::uint8_t {
    dtClient = 0,
    dtServer = 1,
};
