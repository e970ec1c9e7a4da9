// Which pages come in UTF-8 by their own word, for showing them as GBK text:
// a UTF-8 byte-order mark at the start of the body, or a charset of UTF-8
// in the response's Content-Type. Anything else is taken as it comes.
#pragma once

#include <string_view>

namespace net {

// The charset parameter of a Content-Type value ("text/html; charset=UTF-8"),
// without quotes; empty when there is none.
std::string_view charsetOf(std::string_view contentType);

bool declaresUtf8(std::string_view contentType, std::string_view body);

// The body without a leading UTF-8 byte-order mark.
std::string_view withoutUtf8Bom(std::string_view body);

}  // namespace net
