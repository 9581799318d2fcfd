#pragma once
// Command lines that select a page and carry a number in its page command, and what the
// page DLL stand-ins of a child's folder received of them.
#include <string>
#include <vector>

// " /action:select_page /page_id:<page> /invk_page_params:/n:<n>"
std::wstring NumberedPageCommand(const wchar_t* page, int n);
// The numbered page commands that reached the page stand-ins, as "<dll> <n>", in order.
std::vector<std::wstring> NumberedPageCommandsSeen();
