<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClientLib09::PersistActionList</name>
    <message>
        <source>Submissions or pushes left pending when the client last closed are sent now without the passwords typed into their metadata, which could not be kept: those fields go empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GXmlBounds</name>
    <message>
        <source>The document is nested deeper than %1 levels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document declares entities.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An element of the document has more than %1 attributes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 KiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read, its defaults hold: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GflSupportInfo</name>
    <message>
        <source>built into the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> contains no files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> contains %1 files, size = %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LangSupport</name>
    <message>
        <source>language</source>
        <comment>The translation string should be the name of the language in the target language, for example &apos;Deutsch&apos; if we are translating to German</comment>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>Logging</name>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Waiting for connection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>QVCore::AnswerReader</name>
    <message>
        <source>The answer is larger than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer declares a document type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer refers to an entity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is not well-formed XML.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QVCore::BaseFileHandler</name>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QVCore::BasicRequest</name>
    <message>
        <source>The server did not carry out the request.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QVCore::BasicRequestCollector</name>
    <message>
        <source>The request could not be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request&apos;s status could not be asked for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not carry out the request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer did not mention the request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QVCore::SDocument</name>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not well-formed XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid XPath expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no document</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QVCore::StaticVariableManager</name>
    <message>
        <source>the variable reference at position %1 is not closed with &quot;]&quot; (a literal &quot;[&quot; is written &quot;[[&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid variable name in &quot;%1&quot; at position %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid arguments in &quot;%1&quot; at position %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A condition line holds a number that is not a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The condition is not readable XML: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The condition is not readable XML.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text is not a condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The condition&apos;s precedence is not a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connector of the condition is not a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The condition&apos;s lines and connectors do not fit together.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerConnection</name>
    <message>
        <source>Never connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure connection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected securely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incompatible Torvex server version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect user information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VariableDescriptions</name>
    <message>
        <source>The job&apos;s file or folder name, with its extension.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job&apos;s name without its extension.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job&apos;s file name extension, without the dot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job&apos;s size in bytes; a folder counts its content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job&apos;s priority.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>True when the job is a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder names the job&apos;s location was built from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The e-mail addresses attached to the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The private data the job carries under a key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The moment the job entered the flow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of pages of the job&apos;s document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document&apos;s title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image&apos;s resolution in pixels per inch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image&apos;s colour mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The city of the IPTC record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The headline of the IPTC record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keywords of the IPTC record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current date and time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A counter that grows with every use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text found at a location in a dataset of the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The texts found at a location in a dataset of the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The truth value found at a location in a dataset of the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The whole number found at a location in a dataset of the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number found at a location in a dataset of the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date found at a location in a dataset of the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first value an SQL statement gives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The values an SQL statement gives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job being processed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job&apos;s document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job&apos;s image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IPTC record embedded in the job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s own values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values found in the job&apos;s metadata datasets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values an SQL statement reads from a data source.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
