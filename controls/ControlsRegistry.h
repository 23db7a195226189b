// Registers every control class of the layer by name, for form definitions read by class name. A class
// is registered when its unit is linked; a module that reads definitions naming controls its code does
// not mention (language files, schemes, the host's own forms) calls this once.
#pragma once

void RegisterSystemControls();
