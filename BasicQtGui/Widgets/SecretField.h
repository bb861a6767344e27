#pragma once

class QLineEdit;

// A field in which a secret is typed (a password): its text shows as bullets, and it never takes
// the focus with its text selected, however the focus comes (Tab, a dialog that opens or shows again
// with the focus in it, a view that opens it as an editor with its text selected). A selected secret
// would be replaced whole by the next key, unseen. The user may still select its text in it. Main
// thread only.
namespace SecretField {

void guard(QLineEdit* field);
// The same focus rule for a field that shows a secret only as the text it is given (its mask, or a
// summary such as "Passwords defined") and takes no typing: a field set through a dialog.
void guardShown(QLineEdit* field);

} // namespace SecretField
