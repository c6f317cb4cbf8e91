#pragma once

#include <functional>

// Asks the application to end: the message loop stops once the running
// handler has returned, and no window gets a close event on the way.
// Outside the message loop the request does nothing.
void TerminateApplication();

// Replaces what a terminate request does (tests record it) and returns the
// replacement in use before; an empty function restores the real request.
std::function<void()> SetTerminateRequest(std::function<void()> Request);
