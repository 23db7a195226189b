// The wire form of a variant: CBOR (RFC 8949), written and read through libcbor. Every variant kind
// has exactly one form (docs/wire.md):
//
//   Unassigned      undefined                 Null            null
//   Boolean         true / false              Integer         integer
//   other integers  tag 27702 [type, value]   Single          single-precision float
//   Double          double-precision float    Currency        tag 27701 integer (value x 10000)
//   date-time       tag 27700 double          error value     tag 27703 integer (the code; always
//                                                             0x80020004 "parameter not found", the
//                                                             only error value the platform makes)
//   code-page text  byte string (the bytes)   wide text       text string (UTF-8), or tag 27705 byte
//                                                             string (UTF-16LE) when not valid UTF-16
//   array           zero-based, one dimension, Variant elements: array of the elements;
//                   anything else: tag 27704 [[element type, low1, high1, low2, high2...], elements...]
//
// Dispatch objects do not travel. The decoder reads only these forms and checks everything: a
// claimed length or count beyond the bytes present, nesting deeper than the limit, trailing bytes,
// maps, indefinite lengths, unknown tags or simple values all raise EWireFormatError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"
#include "platform/Variant.h"

namespace ui::wire {

using Exception = plat::Exception;
PLAT_DECLARE_EXCEPTION(EWireError, Exception);
// The bytes received are not a valid message.
PLAT_DECLARE_EXCEPTION(EWireFormatError, EWireError);

inline constexpr std::uint64_t kTagDate = 27700;
inline constexpr std::uint64_t kTagCurrency = 27701;
inline constexpr std::uint64_t kTagTypedInteger = 27702;
inline constexpr std::uint64_t kTagError = 27703;
inline constexpr std::uint64_t kTagArray = 27704;
inline constexpr std::uint64_t kTagUtf16 = 27705;

inline constexpr int kMaxNestingDepth = 64;
// At most this many array elements in one decoded value (all arrays together).
inline constexpr size_t kMaxElements = 1000000;

// Appends the wire form of a value; raises EWireError for a dispatch object or an unknown kind.
void EncodeVariant(const plat::Variant& value, std::string& out);
std::string EncodeVariant(const plat::Variant& value);

// Reads exactly one value that fills the whole buffer.
plat::Variant DecodeVariant(std::string_view bytes);

}  // namespace ui::wire
