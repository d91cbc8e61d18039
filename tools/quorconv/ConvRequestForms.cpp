// The argument tables of quorconv's "getinfo", "extractsubs" and "convert".
#include "ConvRequestForms.h"

namespace ConvRequestForms {

// The table is built once, on first call, and the same object is returned by reference afterwards;
// "getinfo" and "extractsubs" share the same "-d" rule.
const std::vector<RequestForm> &forms()
{
  static const OptionRule delimiter{"-d", true, true};
  static const std::vector<RequestForm> table = {
    {"getinfo", {"video path"}, {delimiter}, AccountForm::None, 0, nullptr, true},
    {"extractsubs", {"video path"}, {{"-o", true, true}, {"-p", true, true}, delimiter}, AccountForm::None, 0,
     nullptr, true},
    {"convert", {"job file"}, {}, AccountForm::None, 0, nullptr, true},
  };
  return table;
}

} // namespace ConvRequestForms
