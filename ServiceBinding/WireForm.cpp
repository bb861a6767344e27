#include "ServiceBinding/WireForm.h"

#include "stdsoap2.h"

#include <cstring>
#include <string>

namespace sarvolt {

namespace {

struct WireForm
{
    // What the filter hands back: the toolkit copies it before the next send.
    std::string rewritten;
    int (*previousFilter)(struct soap*, const char**, size_t*) = nullptr;
};

const char kPluginId[] = "torvex-wire-form";
constexpr char kLineFeedReference[] = "&#xA;";

// The body holds no markup line break (no indentation), so every line feed in it is a text's.
void rewriteLineFeeds(WireForm& form, const char** data, size_t* length)
{
    if (!std::memchr(*data, '\n', *length))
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

int filterSend(struct soap* context, const char** data, size_t* length)
{
    auto* form = static_cast<WireForm*>(soap_lookup_plugin(context, kPluginId));
    if (context->part == SOAP_IN_BODY)
        rewriteLineFeeds(*form, data, length);
    else if (isLineBreakAfterEnvelope(context, *data, *length))
        *length = 0;
    return SOAP_OK;
}

void deletePlugin(struct soap* context, struct soap_plugin* plugin)
{
    auto* form = static_cast<WireForm*>(plugin->data);
    context->ffiltersend = form->previousFilter;
    delete form;
}

int createPlugin(struct soap* context, struct soap_plugin* plugin, void*)
{
    auto* form = new WireForm;
    form->previousFilter = context->ffiltersend;
    plugin->id = kPluginId;
    plugin->data = form;
    plugin->fcopy = nullptr;
    plugin->fdelete = deletePlugin;
    context->ffiltersend = filterSend;
    return SOAP_OK;
}

} // namespace

bool attachWireForm(struct soap* context)
{
    return context && soap_register_plugin_arg(context, createPlugin, nullptr) == SOAP_OK;
}

} // namespace sarvolt
