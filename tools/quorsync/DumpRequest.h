// "dump": reads a subtitle file once and answers one "subtitle" record per
// cue, in file order: the cue number as the file writes it (its position
// when it has none), the start and end as "HH:MM:SS,mmm", then one field per
// text line in the file's own bytes (UTF-16 and UTF-32 files in UTF-8). A
// "{|}" inside a text line becomes "{ | }". The whole answer is written in
// one piece.
#pragma once

class AnswerWriter;
struct Request;

namespace DumpRequest {

void run(const Request &request, AnswerWriter &out);

} // namespace DumpRequest
