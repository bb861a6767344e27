#pragma once

namespace Client09 {

// The workspace view: the index of the main window's central stack and the value of the setting
// "Workspace/View".
enum ViewType {
    JobsView = 0,
    MessagesView = 1
};

} // namespace Client09
