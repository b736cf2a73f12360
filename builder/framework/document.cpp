/*
 * Title changes reach one listener, views refill in the order they were added, and New clears the
 * modified flag.
 */
#include "framework/document.h"

namespace fw {

void Document::SetTitle(const std::string& title) {
  title_ = title;
  if (onTitleChanged) onTitleChanged();
}

void Document::UpdateAllViews() {
  for (View* v : views_) v->OnUpdate();
}

bool Document::OnNewDocument() {
  SetModifiedFlag(false);
  SetTitle("Untitled");
  return true;
}

}  // namespace fw
