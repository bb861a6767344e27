#pragma once

namespace Client09 {

// The kinds of item of the filters tree. A server item carries its connection id instead, so the
// numbers of the two meet: the filter models take a value that is none of theirs as a connection id.
enum Filters {
    JobsGroupFilter = 0,
    AllJobsFilter = 1,
    MyJobsFilter = 2,
    AlertJobsFilter = 3,
    ActiveJobsFilter = 4,
    CustomFilter = 5,
    FinishedJobsFilter = 6,
    ServersGroupFilter = 7,
    AllServersFilter = 8,
    MessageTypeGroupFilter = 9,
    AllTypesFilter = 10,
    InfoMessagesFilter = 11,
    WarningMessagesFilter = 12,
    ErrorMessagesFilter = 13,
    DebugMessagesFilter = 14,
    AssertMessagesFilter = 15,
    InfoAndWarningMessagesFilter = 16,
    WarningAndErrorMessagesFilter = 17,
    AllMessagesFilter = 18,
    ListedJobsFilter = 19
};

} // namespace Client09
