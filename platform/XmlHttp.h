// The system's XML HTTP request object ("Msxml2.XMLHTTP", also "Microsoft.XMLHTTP"): one HTTP
// request at a time, made over TCP when it is sent.
//
//   open(method, url, async[, user, password])   GET, HEAD, POST, PUT or DELETE; http or https
//   setRequestHeader(name, value)
//   send([body])                                  makes the request and waits for the whole answer
//   status, statusText, responseText, readyState, getResponseHeader(name), getAllResponseHeaders
//   setTimeouts(resolve, connect, send, receive)  milliseconds, as the server variant has it
//
// The object waits at most the connect and receive time-outs (HKLM\Software\Microsoft\MSXML
// "ConnectTimeout" and "ReceiveTimeout" in milliseconds, 10 and 30 seconds when missing), so an
// address that never answers fails the call instead of holding its caller. A request with async
// true is made in send all the same (nothing here delivers events); readyState is 4 when send
// returns. Failures raise EOleException with the system's message: an address that cannot be
// reached, a time-out, a malformed address, a property read before the answer came.
#pragma once

#include "platform/Variant.h"

namespace plat {

inline constexpr const char* kXmlHttpProgID = "Msxml2.XMLHTTP";
inline constexpr const char* kXmlHttpOldProgID = "Microsoft.XMLHTTP";

DispatchPtr CreateXmlHttpRequest();

}  // namespace plat
