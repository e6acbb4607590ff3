#ifndef PLAT_PLAT_DEFAULTBROWSER_H
#define PLAT_PLAT_DEFAULTBROWSER_H

#include <string>

// The program the desktop shows web pages with, as its setting names it: a
// path, or a bare name the caller looks up on PATH. Empty when none is
// known. Asked in this order:
//  - the first non-empty entry of $BROWSER (entries split at ':');
//  - else the desktop entry that "xdg-settings get default-web-browser"
//    names (a plain file name ending in ".desktop": no '/', no leading
//    '.', no control character), looked up in
//    $XDG_DATA_HOME/applications (default ~/.local/share/applications) and
//    then in each $XDG_DATA_DIRS entry + /applications (default
//    /usr/local/share:/usr/share); the first regular file of at most 1 MiB
//    that reads counts.
// Of either command the program is its first word (plat_commandProgram).
// The environment is read through plat_getEnvironment; the helper runs with
// a time limit and a bound on its output.
std::string plat_defaultWebBrowser();

// The value of the Exec key of the [Desktop Entry] group of a desktop
// entry's text, with the escapes \s \n \t \r \\ of a string value undone;
// empty when there is none.
std::string plat_desktopEntryExec(std::string const& text);

// The program of a command line as desktop entries write it: the first word
// (words part at blanks; a word in double quotes may hold blanks, and in it
// a backslash keeps the next " ` $ or \ literally), with field codes (%u,
// %f, ...) dropped and %% read as %. Empty when there is none or a quote is
// not closed.
std::string plat_commandProgram(std::string const& command);

#endif
