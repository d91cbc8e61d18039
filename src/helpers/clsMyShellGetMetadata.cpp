/*
 * Hands each meta answer, as text, with its pid and tag to MetaParser.
 */
#include "helpers/clsMyShellGetMetadata.h"

#include "helpers/HelperAnswer.h"
#include "helpers/MetaParser.h"

void clsMyShellGetMetadata::Event_Completed(const QByteArray &output)
{
  MetaParser::Completed(HelperAnswer::Text(output), IDPid, Tag);
}
