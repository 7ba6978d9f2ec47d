#pragma once

#include "Platform/Runtime/Class.h"

#include <QLabel>

namespace Lumora {

/// An underlined label that opens an address when it is clicked, or the file that a Windows path names.
class TURL : public QLabel, public TObject {
    LUMORA_CLASS(TURL, TObject)
public:
    QString URL;
    /// JumpToUrl, until it is replaced.
    TNotifyEvent OnClick;

    explicit TURL(QWidget* parent = nullptr);

    void JumpToUrl() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace Lumora
