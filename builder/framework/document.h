// Single-document model: one document object lives from start-up to exit
// and is reused by New and Open; its views show it and are told to refill
// after it changed; the frame shows its title and asks it before closing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

class View {
 public:
  virtual ~View() = default;
  virtual void OnUpdate() = 0;       // refill from the document
  virtual void OnInitialUpdate() { OnUpdate(); }
};

class Document {
 public:
  virtual ~Document() = default;

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }

  // The title is "Untitled" until a file is opened or saved under a name.
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title);

  void AddView(View* view) { views_.push_back(view); }
  void UpdateAllViews();

  // The new-document path of start-up.
  virtual bool OnNewDocument();

  // Asked before the program closes: true when it may close (the
  // framework's own check only says yes; a document with a file overrides it).
  virtual bool SaveModified() { return true; }

  // Told whenever the title changes (the frame's caption follows it).
  std::function<void()> onTitleChanged;

 private:
  bool modified_ = false;
  std::string title_ = "Untitled";
  std::vector<View*> views_;
};

}  // namespace fw
