#pragma once

#include "core/ChangeLog.h"
#include "core/RecoveryStore.h"

class QTextDocument;

// What the journal writes for a change of a document, and how it applies
// the changes logged after a snapshot when the work is recovered. Both sides
// count positions in the same QTextDocument characters, so a replayed
// document holds what the writer saw.
namespace JournalChanges {

// The change that contentsChange reported for document: the characters from
// position on, removed of them gone and added in their place now. RTF
// documents carry the added characters as an RTF fragment with their
// formatting; text documents and Pads as text.
ChangeLog::Change changeOf(const QTextDocument& document, ChangeLog::Change::Target target,
                           bool rtf, int position, int removed, int added);

// The entry with its logged changes applied to its snapshot, and none left
// to apply.
RecoveryStore::Entry applied(RecoveryStore::Entry entry);

} // namespace JournalChanges
