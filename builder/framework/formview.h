// A form view: a widget of controls that shows the document.
#pragma once

#include <QWidget>

#include "framework/document.h"

namespace fw {

class FormView : public QWidget, public View {
  Q_OBJECT
 public:
  FormView(Document& doc, QWidget* parent = nullptr) : QWidget(parent), doc_(doc) {
    doc_.AddView(this);
  }
  Document& GetDocument() const { return doc_; }

 private:
  Document& doc_;
};

}  // namespace fw
