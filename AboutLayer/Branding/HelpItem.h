#pragma once

#include <QString>

class QDomElement;

// One Help menu entry override of the customization file: the element named by the entry's key,
// with the attributes "Name" (replacement text) and "Hidden", and a link or document as its text.
struct HelpItem
{
    QString name;
    QString target;
    // Only "Yes" hides (exact case).
    bool hidden = false;

    void read(const QDomElement& element);
};
