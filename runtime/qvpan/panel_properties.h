// The collapsible panel's published properties, registered while unit qvpan is loaded.
#pragma once

#include <vcl/published_properties.h>

namespace qvpan {

// The table of TQvPanel: its own properties, then the framework panel's it publishes.
const vcl::TPublishedClass& PanelPublishedClass();
// Unit qvpan's start-up and shut-down register and forget the table.
void RegisterPanelProperties();
void UnregisterPanelProperties();

} // namespace qvpan
