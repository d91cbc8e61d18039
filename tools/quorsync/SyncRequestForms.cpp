// The argument tables of quorsync's "dump" and "suggest".
#include "SyncRequestForms.h"

namespace SyncRequestForms {

const std::vector<RequestForm> &forms()
{
  static const OptionRule delimiter{"-l", true, true};
  static const std::vector<RequestForm> table = {
    {"dump", {"subtitle path"}, {delimiter}, AccountForm::None, 0, nullptr, true},
    {"suggest", {"video path", "temporary subtitle path"}, {{"-c", true, true}, {"-a", true, true}, delimiter},
     AccountForm::None, 0, nullptr, true},
  };
  return table;
}

} // namespace SyncRequestForms
