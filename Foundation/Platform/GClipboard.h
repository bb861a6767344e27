#pragma once

class GBuffer;
class GString;

// Plain text on the system clipboard. Every operation opens and closes the clipboard itself; when
// it cannot be opened the operation does nothing and answers 0 or false.
class GClipboard
{
public:
    GClipboard() = default;
    GClipboard(const GClipboard&) = delete;
    GClipboard& operator=(const GClipboard&) = delete;

    // Bytes of the 8-bit text, up to its first NUL.
    virtual int textLength() = 0;
    // The Unicode text, else the 8-bit text in the platform encoding.
    virtual bool getText(GString& text) = 0;
    // Stored with CR LF line ends, as Unicode and as 8-bit text.
    virtual bool setText(const GString& text) = 0;
    // Stored unchanged as 8-bit text.
    virtual bool setBytes(const GBuffer& bytes) = 0;
    virtual ~GClipboard() = default;

    // Deletes the installed clipboard and installs the given one (null empties the slot).
    static void setInstance(GClipboard* clipboard);
    static GClipboard* instance();
};
