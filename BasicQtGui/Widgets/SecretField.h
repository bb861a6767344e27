#pragma once

class QLineEdit;

// A field in which a secret is typed (a password): its text shows as bullets, and it never takes
// the focus with its text selected, however the focus comes (Tab, a dialog that opens or shows again
// with the focus in it, a view that opens it as an editor with its text selected). A selected secret
// would be replaced whole by the next key, unseen. The user may still select its text in it. Main
// thread only.
namespace SecretField {

void guard(QLineEdit* field);

} // namespace SecretField
