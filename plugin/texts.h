// The texts the plug-in hands to the host, in code page 932.
#pragma once

extern const char PluginName[];
extern const char PluginExplanation[];
extern const char OptionsMessage[];
extern const char OptionsCaption[];
