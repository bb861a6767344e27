#pragma once

class JobInfo09;

namespace Client09 {

class ProcessingDialog;

// Opens the processing dialog for the one alert job. While the dialog already shows
// a run (the tray's balloons and menus stay usable over a modal dialog), that run is brought to the
// front instead: a second run would take the first one's jobs from under it. Nothing without a
// processing dialog.
void processAlertJob(ProcessingDialog* dialog, const JobInfo09& job);

} // namespace Client09
