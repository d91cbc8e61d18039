// The request forms of quorsync: "dump" <subtitle> "-l" <delimiter> <check>
// (exactly 5 arguments) and "suggest" <video> <temporary SRT> "-c" <cache
// folder> "-a" <n> "-l" <delimiter> <check> (exactly 10). The delimiter
// follows "-l"; the check value is taken over the first operand.
#pragma once
#include "RequestParser.h"

#include <vector>

namespace SyncRequestForms {

const std::vector<RequestForm> &forms();

} // namespace SyncRequestForms
