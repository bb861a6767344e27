#pragma once

#include "stdsoap2.h"

namespace sarvolt {

// State the binding keeps with a toolkit context as a plugin, so it lives and dies with the context
// and the context's user field stays free. Data is default-constructible and has attach(context),
// which installs its hooks (keeping those it replaces), and detach(context), which puts them back
// when the context goes.
namespace ContextPlugin {

template <typename Data>
int create(struct soap* context, struct soap_plugin* plugin, void* id)
{
    auto* data = new Data;
    data->attach(context);
    plugin->id = static_cast<const char*>(id);
    plugin->data = data;
    plugin->fcopy = nullptr;
    plugin->fdelete = [](struct soap* owner, struct soap_plugin* registered) {
        auto* kept = static_cast<Data*>(registered->data);
        kept->detach(owner);
        delete kept;
    };
    return SOAP_OK;
}

// Registers a Data under id (a text that outlives the context); false without a context or memory.
template <typename Data>
bool attach(struct soap* context, const char* id)
{
    return context && soap_register_plugin_arg(context, create<Data>, const_cast<char*>(id)) == SOAP_OK;
}

// The Data registered under id; null when there is none.
template <typename Data>
Data* find(struct soap* context, const char* id)
{
    return context ? static_cast<Data*>(soap_lookup_plugin(context, id)) : nullptr;
}

} // namespace ContextPlugin

} // namespace sarvolt
