#pragma once

#include <QDialog>

class QLabel;

// The About window: product name, version, links, licence, feedback and attribution.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);

    QLabel* lblVersion() const { return fLblVersion; }

private:
    QLabel* fLblVersion;
};
