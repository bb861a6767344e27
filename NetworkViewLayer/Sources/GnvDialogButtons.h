#pragma once

class QHBoxLayout;
class QPushButton;

// The foot of the browser's dialogs: a stretch, then OK and Cancel, both as wide as the wider of
// their size hints.
QHBoxLayout* gnvOkCancelRow(QPushButton* ok, QPushButton* cancel);
