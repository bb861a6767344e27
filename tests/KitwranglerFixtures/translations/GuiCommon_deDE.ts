<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutLayer::GabAboutDialog</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Support info</source>
        <translation>Support-Informationen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabAboutTab</name>
    <message>
        <source>View Copyrights</source>
        <translation>Urheberrechte anzeigen</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabCopyrightsDialog</name>
    <message>
        <source>Copyrights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabInfoTab</name>
    <message>
        <source>Mention this information when contacting Korvane support</source>
        <translation>Geben Sie diese Informationen an, wenn Sie den Korvane-Support kontaktieren</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Generating support info, this might take a few minutes.</source>
        <translation>Support-Informationen werden erstellt, das kann einige Minuten dauern.</translation>
    </message>
</context>
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConditionComponentWidget</name>
    <message>
        <source>Define text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single-line text with variables defined</source>
        <translation type="unfinished">Einzeiliger Text mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the left hand side of the condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the comparison operator to be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the right hand side of the condititon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Specify a value&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to see the list of available editors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define inline value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define single-line text with variable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GnvFtpAnonymousDlg</name>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address for anonymous login</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GnvFtpBrowseDlg</name>
    <message>
        <source>SFTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logged onto %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed current directory to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GnvFtpConnectWgt</name>
    <message>
        <source>Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address or hostname of the host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 server is running on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use passive mode to connect to the FTP server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::AbsBasicMessagePane</name>
    <message>
        <source>No data loaded</source>
        <translation>Keine Daten geladen</translation>
    </message>
    <message>
        <source>Showing %1 messages out of %2 since %3</source>
        <translation>%1 von %2 Meldungen seit %3 angezeigt</translation>
    </message>
    <message>
        <source>Unexpected error happened; restart Torvex to resolve the problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtern...</translation>
    </message>
    <message>
        <source>Sorting...</source>
        <translation>Sortieren...</translation>
    </message>
</context>
<context>
    <name>GuiLib::AccountsTableView</name>
    <message>
        <source>User name (login)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ArgumentsWidget</name>
    <message>
        <source>Argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects a single item from the list indicated by the specified one-based index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The one-based index of the desired list item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concatenates all list items on a single line with the specified separator (default separator is semicolon)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The character or string to be inserted between consecutive items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefix
Suffix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produces a line for each list item with the specified prefix and suffix on each line (at least one of both must be nonempty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The string added at the beginning of each line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The string added at the end of each line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoke build location path dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text manipulations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>norm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trim = leading and trailing white space removed
norm = trimmed and consecutive white space compressed to a single space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The string converted to the specified case
(first = first character is upper case;
word = first character of every word is upper case)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The substring after (and not including) the last occurrence of the search string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The substring before (and not including) the first occurrence of the search string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The substring between and including the characters indicated by the indices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first substring that matches the regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>----</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format string; leave blank for standard ISO 8601 format: yyyy-MM-ddThh:mm:ss.zzzZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of digits after the decimal point (minimum 1, maximum 15); leave blank for rational format (e.g. 3/8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the external dataset to be accessed, or empty/missing to indicate
the embedded dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data model used for querying the data set; when empty/missing the data model is
derived from the dataset; allowed values are &apos;XML&apos;, &apos;JDF&apos; and &apos;XMP&apos;
This argument can be omitted except when forcing a JDF data model to be queried using
regular XML semantics (i.e. using &apos;evalToString&apos; rather than &apos;getString&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location path or expression for selecting a field (or calculating a value) using syntax
appropriate for the data model:
    - XML: XPath expression (which includes XML location paths)
    - JDF: JDF location path (which is really the same as an XML location path)
    - XMP: XMP location path
All prefixes used in the location path or expression must occur in the default namespace
map for the data set; there is no way to specify explicit mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;NONAME 1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;NONAME 2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;NONAME 3&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refer to the variable description to the left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build SQL statement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::BasicLogModel</name>
    <message>
        <source>Messages are not loaded yet</source>
        <translation>Die Meldungen sind noch nicht geladen</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>The moment in time when this message was issued</source>
        <translation>Der Zeitpunkt, zu dem diese Meldung ausgegeben wurde</translation>
    </message>
    <message>
        <source>Enter a number to show messages that have been logged in the last N hours
enter a text string with : or / delimiter(s) to show messages with a time stamp that
contains that string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>The message type</source>
        <translation>Der Meldungstyp</translation>
    </message>
    <message>
        <source>Enter one or more messages types - separated by a space - to show messages of those types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>The name of the module that issued this message</source>
        <translation>Der Name des Moduls, das diese Meldung ausgegeben hat</translation>
    </message>
    <message>
        <source>Enter one or more (possibly partial) module names - separated by a space - to show messages for those modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>The name of the flow driving the operation</source>
        <translation>Der Name des Ablaufs, der den Vorgang steuert</translation>
    </message>
    <message>
        <source>Enter one or more text strings - separated by a space - to show messages
for a flow with a name that contains one of these strings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Element</source>
        <translation>Ablaufelement</translation>
    </message>
    <message>
        <source>The name of the flow element causing the operation</source>
        <translation>Der Name des Ablaufelements, das den Vorgang auslöst</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a flow element with a name that contains one of these strings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job Prefix</source>
        <translation>Auftragspräfix</translation>
    </message>
    <message>
        <source>The unique name prefix of the job for the operation</source>
        <translation>Das eindeutige Namenspräfix des Auftrags des Vorgangs</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a job with a prefix that contains one of these strings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>The name of the job for the operation</source>
        <translation>Der Name des Auftrags des Vorgangs</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a job with a name that contains one of these strings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>The message text</source>
        <translation>Der Meldungstext</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
that contain one of these strings </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading messages...</source>
        <translation>Meldungen werden geladen...</translation>
    </message>
    <message>
        <source>Error loading messages: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot perform database search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting search (this may take several seconds; please wait)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching database: initializing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminating database search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching finished: loading data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching database: %1% (%2 out of %3 checked)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Search all</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To enable searching, enter search terms in the filter fields at the top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is empty</source>
        <translation>Die Datenbank ist leer</translation>
    </message>
    <message>
        <source>All messages in the database are shown</source>
        <translation>Alle Meldungen der Datenbank werden angezeigt</translation>
    </message>
    <message>
        <source>To enable searching, adjust the filter so that a smaller number of messages match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All messages in the database have been searched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database may contain more messages matching current filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort the on-going search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting may take several seconds; please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for more messages matching the current filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::CalendarDialog</name>
    <message>
        <source>Select date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::CheckMessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t ask me again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ChooseSubmitMetaFieldsDlg</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose metadata fields from SubmitPoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadata Fields From SubmitPoints</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ComparisonModel</name>
    <message>
        <source>Equal to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not equal to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Does not contain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Does not start with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Does not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>True</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>False</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less than or equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greater than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greater than or equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier than or same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later than or same</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionDialog</name>
    <message>
        <source>Condition warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition with variables in property &apos;%1&apos; is incomplete or invalid: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition with variables in property &apos;%1&apos; is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The left side of line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value of line %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionList</name>
    <message>
        <source>----</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or remove a condition line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionRow</name>
    <message>
        <source>----</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or remove a condition line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Select a variable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the left hand side of the condition.

The left hand side is a text with variables. Click on the dots or
double-click on the value to change it.

If the left hand side is a single variable, its type will be used
for determining available comparison operators. In case the left
hand side contains text with one or more variables, the text
matching operators will be available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to edit the left hand side of the condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the comparison operator to be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type of the left and right hand parts of the condition. This type is
used by Torvex when evaluating the condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the right hand side of the condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Specify a value&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The right hand side of the condition:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RegExp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::DataFieldsDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose metadata backing file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadata files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose metadata backing file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MyTag</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::DataSourceDialog</name>
    <message>
        <source>ODBC data sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data source password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password of the data source &quot;%1&quot; was stored with another scrambling key than the one now set (&quot;ExternalData/DatabasePasswordKey&quot;), so it cannot be read. Please enter the password again; until you do, the stored one is kept as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::EmailAccountsDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A user name or password cannot hold &quot;;&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::EmailInfoDialog</name>
    <message>
        <source>&lt;all&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter one or more email adresses, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body text: enter one or more paragraphs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email address defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address is not defined for key:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address is not defined for keys:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email address defined for one of the keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email address for the key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::FilterHeaderView</name>
    <message>
        <source>no filtering</source>
        <translation>kein Filter</translation>
    </message>
</context>
<context>
    <name>GuiLib::GlobalDataFieldsDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MyTag</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::HelpMenuActions</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Über %1</translation>
    </message>
    <message>
        <source>Check for &amp;updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Mana&amp;ge languages...</source>
        <translation>&amp;Sprachen verwalten...</translation>
    </message>
    <message>
        <source>Manage co&amp;nfigurators...</source>
        <translation>&amp;Konfiguratoren verwalten...</translation>
    </message>
    <message>
        <source>&amp;Torvex help (html)</source>
        <translation>&amp;Torvex-Hilfe (html)</translation>
    </message>
    <message>
        <source>Get su&amp;pport</source>
        <translation>&amp;Unterstützung erhalten</translation>
    </message>
    <message>
        <source>&amp;Online documentation</source>
        <translation>&amp;Online-Dokumentation</translation>
    </message>
    <message>
        <source>Online resources</source>
        <translation>Online-Ressourcen</translation>
    </message>
    <message>
        <source>&amp;Korvane home page</source>
        <translation>&amp;Korvane-Startseite</translation>
    </message>
    <message>
        <source>&amp;Meridale home page...</source>
        <translation>&amp;Meridale-Startseite...</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Read me (PDF)</source>
        <translation>&amp;Liesmich (PDF)</translation>
    </message>
    <message>
        <source>&amp;License agreement (PDF)</source>
        <translation>Li&amp;zenzvertrag (PDF)</translation>
    </message>
    <message>
        <source>&amp;Knowledge base</source>
        <translation>&amp;Wissensdatenbank</translation>
    </message>
    <message>
        <source>Au&amp;tomating applications</source>
        <translation>Anwendungen au&amp;tomatisieren</translation>
    </message>
    <message>
        <source>&amp;Flow library</source>
        <translation>&amp;Ablaufbibliothek</translation>
    </message>
    <message>
        <source>&amp;Script library</source>
        <translation>&amp;Skriptbibliothek</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; is not installed on this computer. It was looked for in:
%2</source>
        <translation>Das Dokument „%1“ ist auf diesem Rechner nicht installiert. Es wurde gesucht in:
%2</translation>
    </message>
    <message>
        <source>The pack installer is not installed on this computer. It belongs in:
%1</source>
        <translation>Das Installationsprogramm für Pakete ist auf diesem Rechner nicht installiert. Es gehört nach:
%1</translation>
    </message>
    <message>
        <source>The pack installer could not be started:
%1</source>
        <translation>Das Installationsprogramm für Pakete konnte nicht gestartet werden:
%1</translation>
    </message>
</context>
<context>
    <name>GuiLib::LocationControls</name>
    <message>
        <source>Metadata dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location path syntax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result data type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JDF location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XPath expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Indexed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rational</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 data model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - no access possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP data tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML data tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JDF data tree</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::LocationPathDialog</name>
    <message>
        <source>The selected node is uncompatible with the selected result data type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select sample job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP data tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid metadata field definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no available sample job(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected node is unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None or invalid location path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no selected node. A location path is valid only when it indicates a single node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are %1 selected nodes. A location path is valid only when it indicates a single node</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataFieldsDialog</name>
    <message>
        <source>Metadata Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add fields from submit points </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make field dependent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make field independent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataProperties</name>
    <message>
        <source>Select a default value. When set to &quot;None&quot; or whenever this value does not match an item in the list, &lt;Please select a value&gt; will be shown in TorvexClient.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataTree</name>
    <message>
        <source>Metadata Field %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::PasswordListDialog</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::PrecedenceWidget</name>
    <message>
        <source>Operator precedence:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AND then OR   A OR (B AND C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR then AND   (A OR B) AND C</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::SampleJobsModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished">Typ</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow element</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::SelectFromLibraryDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::SelectFromListDialog</name>
    <message>
        <source>Add &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::StyleSheetEditor</name>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style Sheet:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::TorvexEditorManager</name>
    <message>
        <source>All files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not find application &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not make a working copy for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exceeded timeout and will be aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::UpdateXMPRulesDialog</name>
    <message>
        <source>Update XMP data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Rule %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::UserPreferences</name>
    <message>
        <source>These preferences configure some aspects of the %1 user interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A pull down menu with the available %1 language packs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When set to yes, %1 is launched automatically when the user logs into the system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display thumbnail images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualize thumbnail images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preference items related to communication with %1 servers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specifies the refresh interval (in minutes) of the jobs displayed in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specifies the time (in hours) when a processed job card should be removed from the job list in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These preferences configure notification of a system administrator in case of execution problems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show alert balloon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When set to yes, the system tray or dock icon shows a balloon when an alert job is first detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configures the sound to be played when an alert job is first detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat alert every (minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configures the frequency with which the alert is repeated when an alert job remains unprocessed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 restart is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following preferences should be filled:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following preferences should be filled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh interval (minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information period (hours)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::ValidatedTextDialog</name>
    <message>
        <source>Define variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesModel</name>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rational</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesTextDialog</name>
    <message>
        <source>Sample jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - unknown variable(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesView</name>
    <message>
        <source>Job variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job.Size (Text)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description of the Group/Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::XMPModel</name>
    <message>
        <source> (alt container)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (bag container)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (seq container)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::XPathView</name>
    <message>
        <source>Auto-indent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color-code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::XmlModel</name>
    <message>
        <source>XmlModel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t parse source xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiLib::_FilterComboBox</name>
    <message>
        <source>no filtering</source>
        <translation type="unfinished">kein Filter</translation>
    </message>
    <message numerus="yes">
        <source>%n more: type to filter</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PreferenceGroup</name>
    <message>
        <source>User interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Torvex server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PropertyEnums</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple Roman</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 8859-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows-1252</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOI8-R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOI8-U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single-line text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours and minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No-yes list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localized text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PropertyTagName</name>
    <message>
        <source>Database Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MetadataFieldProperties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show if parent equals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember last value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display metadata field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update XMP rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PropertyTooltip</name>
    <message>
        <source>Set a name for this data source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give a description for this data source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a data source. These sources should be defined in your OS DSN settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username to access the data source (can be left blank if no username is required or if already set for the selected DSN).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password to access the data source (can be left blank if no username is required or if already set for the selected DSN).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the optional codec to communicate with the database. Set to &apos;none&apos; if no specific codec needs to be defined or if already set for the selected DSN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the optional codec to retrieve data. Set to &apos;none&apos; if no specific codec needs to be defined or if already set for the selected DSN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label for this field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description for this field.  This description is shown as tool tip when a user hovers over the label or the data field in TorvexClient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value (string) of the parent field on which this child field depends.  Dependency is set using the arrow keys in the field list. This property is grayed out if no dependency is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data type for this field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format the metadata field using a regular expression.  Leave empty to not set any special formatting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define the dropdown list items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default value for this field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to yes to show the previous value in this field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to yes to make this field mandatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to yes to make this field read only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to yes to display this field, set to no to hide this field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New value

The new value is interpreted according to the value type specified below. In case the value type is &apos;Date&apos; the new value must be a string representing datetime in ISO 8601 format as described here: https://www.w3.org/TR/NOTE-datetime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic language

The name of the generic language. E.g. &apos;en&apos;. This language is used if the specific language doesn&apos;t mach. Make sure the format complies with the RFC 3066 standard or leave this field empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific language

The name of the specific language. E.g. &apos;en-UK&apos; or &apos;en-US&apos;. This language will be selected when there is an exact match. Make sure the format complies with the RFC 3066 standard or use &apos;x-default&apos; as artificial language to denote a default item in an alt-text array. This field cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWidgetBase</name>
    <message>
        <source>&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellOpening</name>
    <message>
        <source>The file is not there:
%1</source>
        <translation>Die Datei ist nicht vorhanden:
%1</translation>
    </message>
    <message>
        <source>The file is not opened, as it would run as a program:
%1</source>
        <translation>Die Datei wird nicht geöffnet, da sie als Programm ausgeführt würde:
%1</translation>
    </message>
    <message>
        <source>No program on this computer could open the file:
%1</source>
        <translation>Kein Programm auf diesem Rechner konnte die Datei öffnen:
%1</translation>
    </message>
    <message>
        <source>There is no address to open.</source>
        <translation>Es gibt keine Adresse zum Öffnen.</translation>
    </message>
    <message>
        <source>The address is not opened: only web pages, e-mail addresses and files open from here.
%1</source>
        <translation>Die Adresse wird nicht geöffnet: Von hier öffnen sich nur Webseiten, E-Mail-Adressen und Dateien.
%1</translation>
    </message>
    <message>
        <source>No web browser on this computer could open the page:
%1</source>
        <translation>Kein Webbrowser auf diesem Rechner konnte die Seite öffnen:
%1</translation>
    </message>
    <message>
        <source>No program on this computer could open:
%1</source>
        <translation>Kein Programm auf diesem Rechner konnte öffnen:
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>.%1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqlStatementDialog</name>
    <message>
        <source>The ODBC data source is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ODBC data source &apos;%1&apos; is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ODBC data source &apos;%1&apos; is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SQL statement is available for manual editing only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build SQL statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to switch off manual editing mode?
This might result in loosing the current SQL statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define data sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: ODBC data source is not defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: no sample jobs available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: sample job is not selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error during SQL statement validation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL statement executed successfully but returned no value or information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL statement returned too many values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure ODBC data sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate SQL statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqlWizardWidget</name>
    <message>
        <source>Add or remove a condition line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator precedence:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR then AND    (A OR B) AND C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AND then OR    A OR (B AND C)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::GenericPropertyEditor</name>
    <message>
        <source>Click here to see the list of available editors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a list of dropdown items, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a list of e-mail addresses, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a e-mail body text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a hierarchy info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a description for the flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a description...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to boolean value (true or false)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to one of the enumerated values available for the property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a file or folder path string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a numeric value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a string value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression.

A file matches the filter if the expression evaluates to boolean value true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression.

A folder matches the filter if the expression evaluates to boolean value true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a JavaScript expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define mail accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All other files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All other folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select from library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select many from library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-managed</source>
        <translation type="unfinished">Automatisch verwaltet</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished">Automatisch</translation>
    </message>
    <message>
        <source>Choose FTP directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data model</source>
        <translation type="unfinished">Datenmodell</translation>
    </message>
    <message>
        <source>Edit multi-line text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define email info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job name</source>
        <translation type="unfinished">Auftragsname</translation>
    </message>
    <message>
        <source>Inline value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define email info map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define metadata fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define global data fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define private data fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define metadata fields (Editable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define metadata fields (Read Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define string list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define file patterns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define folder patterns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define script expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define values from dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define XMP location path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define values from ODBC data source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System data</source>
        <translation type="unfinished">Systemdaten</translation>
    </message>
    <message>
        <source>Define file types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define single-line text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define multi-line text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define condition with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define update XMP rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define database connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">Standard</translation>
    </message>
    <message>
        <source>Define print settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define remount volumes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date picker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file matches the filter if its filename matches at least one of the patterns.

Enter one or more filename patterns (such as *.pdf or ??Job.*); enter one pattern per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a multi-line text with variables...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a list of passwords, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a list of strings, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder matches the filter if its foldername matches at least one of the patterns.

Enter one or more foldername patterns (such as *.pdf or ??Job.*); enter one pattern per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a regular expression (the regexp is automatically anchored at both ends).

A file matches the filter if its filename matches the regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an item from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file matches the filter if its filename extension and/or its Mac file type match at least one of the listed types. A folder matches the filter if any of the files at the topmost level inside the folder match any of the specified types (or if the list of types contains the special &quot;folder&quot; type).

Select one or more types in the list of available types and press the Add button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select one or more items in the list of available library lists and press the &apos;Add button&apos;. The library lists are executed in the order they are listed in the box at the right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter one or more email accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::GenericValueOverrider</name>
    <message>
        <source>Condition with variables defined</source>
        <translation>Bedingung mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Single-line text with variables defined</source>
        <translation>Einzeiliger Text mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Multi-line text with variables defined</source>
        <translation>Mehrzeiliger Text mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Update XMP rules defined</source>
        <translation>XMP-Aktualisierungsregeln festgelegt</translation>
    </message>
    <message>
        <source>Values from dataset defined</source>
        <translation>Werte aus Datensatz festgelegt</translation>
    </message>
    <message>
        <source>Values from ODBC data source defined</source>
        <translation>Werte aus ODBC-Datenquelle festgelegt</translation>
    </message>
    <message>
        <source>Database connections defined</source>
        <translation>Datenbankverbindungen festgelegt</translation>
    </message>
    <message>
        <source>Script expression defined</source>
        <translation>Skriptausdruck festgelegt</translation>
    </message>
    <message>
        <source>Regular expression defined</source>
        <translation>Regulärer Ausdruck festgelegt</translation>
    </message>
    <message>
        <source>File types defined</source>
        <translation>Dateitypen festgelegt</translation>
    </message>
    <message>
        <source>Email info map defined</source>
        <translation>E-Mail-Info-Zuordnung festgelegt</translation>
    </message>
    <message>
        <source>Email info defined</source>
        <translation>E-Mail-Infos festgelegt</translation>
    </message>
    <message>
        <source>Email accounts defined</source>
        <translation>E-Mail-Konten festgelegt</translation>
    </message>
    <message>
        <source>Editable metadata fields defined</source>
        <translation>Bearbeitbare Metadatenfelder festgelegt</translation>
    </message>
    <message>
        <source>Read-only metadata fields defined</source>
        <translation>Schreibgeschützte Metadatenfelder festgelegt</translation>
    </message>
    <message>
        <source>Global data fields defined</source>
        <translation>Globale Datenfelder festgelegt</translation>
    </message>
    <message>
        <source>Private data fields defined</source>
        <translation>Private Datenfelder festgelegt</translation>
    </message>
    <message>
        <source>Metadata fields defined</source>
        <translation>Metadatenfelder festgelegt</translation>
    </message>
    <message>
        <source>String list defined</source>
        <translation>Zeichenkettenliste festgelegt</translation>
    </message>
    <message>
        <source>Auto-managed</source>
        <translation>Automatisch verwaltet</translation>
    </message>
    <message>
        <source>Data model</source>
        <translation>Datenmodell</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Auftragsname</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>System data</source>
        <translation>Systemdaten</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Benutzerdaten</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Select many from library defined</source>
        <translation>Mehrfachauswahl aus Bibliothek festgelegt</translation>
    </message>
    <message>
        <source>To: </source>
        <translation>An: </translation>
    </message>
    <message>
        <source>Passwords defined</source>
        <translation>Kennwörter festgelegt</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::PropertiesExplorer</name>
    <message>
        <source>%1 cannot be &quot;%2&quot;: enter a whole number from %3 to %4. It stays %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;. It stays &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take what was typed. It keeps its value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::PropertiesExplorerModel</name>
    <message>
        <source>&lt;noname&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::StorableText</name>
    <message>
        <source>%1 holds the control character %2 at position %3, which cannot be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove it, then press OK again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change was not taken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TorvexSupportUI::GTSUMetadataExplorer</name>
    <message>
        <source>Correct &quot;%1&quot;: its value is not valid.</source>
        <translation>Korrigieren Sie „%1“: Der Wert ist ungültig.</translation>
    </message>
    <message>
        <source>Fill in &quot;%1&quot;: it is required.</source>
        <translation>Füllen Sie „%1“ aus: Das Feld ist erforderlich.</translation>
    </message>
</context>
<context>
    <name>metadataFieldEditWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show if parent is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single-line text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours and minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No/yes list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data values:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-line text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-line text with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values from dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values from database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single-line text with variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition with variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember last value: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value is required:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read only:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display metadata field:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
