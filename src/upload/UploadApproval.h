// Approval of an upload item: an item waiting for approval (40, 50) is
// approved (60) when its IMDb id is one the service takes and it has a
// subtitle language of the language catalogue; an approved item goes back
// to waiting (40 when it needs an id, else 50) and that is never refused.
#pragma once

#include <QString>

struct structUpload;

namespace UploadApproval {

enum class Outcome {
  Ignored,    // the item is not waiting for approval nor approved
  Refused,    // no usable id or no language: nothing changed
  Approved,
  Withdrawn,
};

// An IMDb id of 7 or 8 digits (nothing else) whose value is not 0.
bool AcceptsId(const QString &id);
// A language code of the catalogue (ISO 639-2, letter case ignored).
bool IsCatalogueLanguage(const QString &code);

// Approves or withdraws the item, changing its state and approval flag.
Outcome Toggle(structUpload &item);

} // namespace UploadApproval
