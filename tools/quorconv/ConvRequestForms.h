// The request forms of quorconv: "getinfo" <video> "-d" <delimiter> <check>
// (5 arguments), "extractsubs" <video> "-o" <folder> "-p" <prefix> "-d"
// <delimiter> <check> (9) and "convert" <job file> <check> (3). The check
// value is taken over the first operand.
#pragma once
#include "RequestParser.h"

#include <vector>

namespace ConvRequestForms {

const std::vector<RequestForm> &forms();

} // namespace ConvRequestForms
