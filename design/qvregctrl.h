// Unit qvregctrl: puts the library's components on the designer's palette.
#pragma once

namespace qvregctrl {

// Registers the six components on the palette page "Ardex"; the designer calls it after it
// has loaded the design-time package. The package's one export.
[[gnu::visibility("default")]] void Register();

} // namespace qvregctrl
