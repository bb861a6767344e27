#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the single-instance channel. A sender writes one frame, a 4-byte big-endian length
// and that many bytes of UTF-8; the receiver answers a whole, valid frame with one acknowledgement
// byte and closes the connection.
namespace Client09::SingleInstanceFrame {

// Larger frames are refused unread, so a peer cannot make the receiver buffer without bound.
constexpr int kMaxTextBytes = 64 * 1024;
constexpr char kAcknowledgement = '\x06';

// The frame of a text; empty when its UTF-8 is longer than kMaxTextBytes.
QByteArray encode(const QString& text);

// Collects the bytes of one frame as they arrive.
class Reader
{
public:
    enum State { Incomplete, Complete, Invalid };

    // Adds bytes; once Complete or Invalid the state no longer changes. A frame that declares more
    // than kMaxTextBytes, is not valid UTF-8 or is followed by more bytes is Invalid.
    State append(const QByteArray& bytes);
    State state() const { return m_state; }
    // The text of a Complete frame.
    QString text() const { return m_text; }

private:
    void examine();

    QByteArray m_bytes;
    State m_state = Incomplete;
    QString m_text;
};

} // namespace Client09::SingleInstanceFrame
