/*
 * Swaps in a terminate handler that only counts calls, and restores the previous handler on
 * destruction.
 */
#include "support/TerminateRecorder.h"

#include "platform/core/Terminate.h"

TerminateRecorder::TerminateRecorder() : Previous(SetTerminateRequest([this] { ++Requests; })) {}

TerminateRecorder::~TerminateRecorder()
{
    SetTerminateRequest(std::move(Previous));
}
