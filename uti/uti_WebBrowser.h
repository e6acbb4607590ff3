#ifndef UTI_UTI_WEBBROWSER_H
#define UTI_UTI_WEBBROWSER_H

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "uti/uti_initialize.h"
#include "vessik/atr_String.h"

// The desktop's default web browser: which program it is, what kind its name
// suggests, and showing a URL in it. One instance per process, made by the
// first Instance() and deleted by the last uti_finalize.
//
// The browser is the first entry of $BROWSER, else the program of the
// desktop entry that xdg-settings names as the default web browser; a bare
// name is looked up on PATH. Showing a URL either starts that program with
// the URL as its one argument, or asks the desktop to open it (xdg-open);
// both start the program detached and succeed when it starts. A URL that
// begins with '-' or holds a control character is refused on both ways.
//
// The instance and the process-wide display flag take no lock: callers
// serialise their use of the class.
class PLINTOR_API uti_WebBrowser : public mem_AllocationOperators {
 public:
  // The instance, made on the first call; every call runs the search, which
  // looks for the browser only once per instance.
  static uti_WebBrowser& Instance();

  // "Unknown", "Netscape", "Mozilla", "Firefox", "Internet Explorer" or
  // "Custom" for the kinds 0 to 5.
  cow_String BrowserName();
  // Whether the search found a browser program.
  bool BrowserFound() const;
  // Empty, or why no browser was found followed by an advice to the user.
  atr_String GetErrorMessage();

  // Shows the URL: false at once when no browser is known or the URL is
  // refused. The first URL shown in the process, and any with useShell
  // false, starts the browser; later ones with useShell go to the desktop,
  // which gets a local file URL with a '#' through a redirect page. For the
  // kinds 1 to 3 an http URL counts as shown whatever happened.
  bool DisplayURL(cow_String const& url, bool useShell) const;
  // DisplayURL(url, false).
  bool OpenWithURL(cow_String const& url) const;

  // Does nothing.
  static void SetBrowser(cow_String const& browser, cow_List<cow_String> const& arguments);

  uti_WebBrowser(uti_WebBrowser const&) = delete;
  uti_WebBrowser& operator=(uti_WebBrowser const&) = delete;

 protected:
  uti_WebBrowser();
  // Ignores both arguments: the same as the default constructor.
  uti_WebBrowser(cow_String const& browser, cow_List<cow_String> const& arguments);
  // Removes the redirect page and its private directory.
  virtual ~uti_WebBrowser();

  // The name looked up on PATH, or empty. A hook for subclasses; the class
  // itself does not call it.
  virtual cow_String ExecutableFromPath(cow_String const& name);
  // The path of the desktop's default browser program, or empty.
  virtual cow_String WindowsDefaultBrowser();

  // Runs the search once: the browser, its kind, and the error message
  // when there is none. Answers whether a browser was found.
  bool FindBrowser();

 private:
  // Writes the redirect page for url into the private page directory, made
  // on first use; false when it cannot be written.
  PLINTOR_HIDDEN bool WriteRedirectPage(cow_String const& url) const;

  bool m_Searched;
  bool m_Found;
  int m_Kind;
  int m_Flag;
  cow_List<cow_String> m_List;
  cow_String m_Executable;
  atr_String m_ErrorMessage;
  // The page's path in the library's form; empty until it is first written.
  mutable cow_String m_RedirectPage;

  PLINTOR_HIDDEN static uti_WebBrowser* s_Instance;
  PLINTOR_HIDDEN static bool s_Displayed;

  friend void uti_finalize(int& counter);
};

#endif
