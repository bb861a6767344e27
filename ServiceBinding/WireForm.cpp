#include "ServiceBinding/WireForm.h"

#include "ServiceBinding/ContextPlugin.h"

#include <cstring>
#include <string>

namespace sarvolt {

namespace {

int filterSend(struct soap* context, const char** data, size_t* length);

struct WireForm
{
    // What the filter hands back: the toolkit copies it before the next send.
    std::string rewritten;
    int (*previousFilter)(struct soap*, const char**, size_t*) = nullptr;

    void attach(struct soap* context)
    {
        previousFilter = context->ffiltersend;
        context->ffiltersend = filterSend;
    }
    void detach(struct soap* context) { context->ffiltersend = previousFilter; }
};

const char kWireFormPluginId[] = "torvex-wire-form";
constexpr char kLineFeedReference[] = "&#xA;";

// The body holds no markup line break (no indentation), so every line feed in it is a text's.
void rewriteLineFeeds(WireForm& form, const char** data, size_t* length)
{
    // An empty piece may come without storage, which memchr must not see.
    if (*length == 0 || !std::memchr(*data, '\n', *length))
        return;
    form.rewritten.clear();
    for (size_t i = 0; i < *length; ++i) {
        const char c = (*data)[i];
        if (c == '\n')
            form.rewritten += kLineFeedReference;
        else
            form.rewritten += c;
    }
    *data = form.rewritten.data();
    *length = form.rewritten.size();
}

// Between the end of the body and the end of the envelope the toolkit sends the closing tag and
// then, on its own, a CR LF.
bool isLineBreakAfterEnvelope(struct soap* context, const char* data, size_t length)
{
    return context->part == SOAP_END_BODY && length == 2 && std::memcmp(data, "\r\n", 2) == 0;
}

// Runs for every piece the toolkit sends, attachment records included: the plugin is looked up only
// for the body it rewrites.
int filterSend(struct soap* context, const char** data, size_t* length)
{
    if (context->part == SOAP_IN_BODY)
        rewriteLineFeeds(*ContextPlugin::find<WireForm>(context, kWireFormPluginId), data, length);
    else if (isLineBreakAfterEnvelope(context, *data, *length))
        *length = 0;
    return SOAP_OK;
}

} // namespace

bool attachWireForm(struct soap* context)
{
    return ContextPlugin::attach<WireForm>(context, kWireFormPluginId);
}

} // namespace sarvolt
