// The request forms of the service helper: for each request word its
// operands, its options, the way it carries the account and where its main
// argument and check value stand.
#pragma once
#include "RequestParser.h"

#include <vector>

namespace ServiceRequestForms {

const std::vector<RequestForm> &forms();

} // namespace ServiceRequestForms
