// Lets the windows work in the middle of a long operation.
#pragma once

namespace net {

// Dispatches every pending window message. Returns false once the program
// has been told to end (the quit stays queued for the event loop).
bool processPendingEvents();

}  // namespace net
