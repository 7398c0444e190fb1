/*
 * Builds the About dialog from rich-text labels stacked in a scrollable column, with a close
 * button below it. textLabel and link produce the labels and anchors, and the version label is
 * kept as a member so it can be reached after construction.
 */
#include "Source/Views/View.About.h"

#include "Source/Core/Core.Version.h"
#include "Source/Views/View.ScreenFit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char* const kHomePage = "https://www.quillstat.org";
const char* const kMail = "mailto:hello@quillstat.org";
const char* const kIcons = "https://www.quillstat.org/icons";
const char* const kDonate = "https://www.quillstat.org/donate";

// Every label renders rich text and wraps; a non-empty cssClass becomes the "class" property that
// style sheets can select on.
QLabel* textLabel(const QString& html, QWidget* parent, const QString& cssClass = QString()) {
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setOpenExternalLinks(true); // a link opens in the default browser or mail program
    if (!cssClass.isEmpty()) label->setProperty("class", cssClass);
    return label;
}

// Builds an HTML anchor from an address constant and the visible text.
QString link(const char* address, const QString& text) {
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(address), text);
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent), fLblVersion(new QLabel(this)) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About"));
    fLblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The version comes from the compile-time constant, after the "v. " prefix.
    fLblVersion->setText(QStringLiteral("v. ") + QLatin1String(kQuillstatVersion));

    auto* product = new QLabel(QStringLiteral("Quillstat"), this);
    product->setObjectName(QStringLiteral("lblHeader"));

    auto* links = new QFrame(this);
    links->setObjectName(QStringLiteral("panelLinks"));
    links->setFrameShape(QFrame::StyledPanel);
    auto* linkLayout = new QVBoxLayout(links);
    linkLayout->addWidget(textLabel(link(kHomePage, QStringLiteral("Home page")), links));
    linkLayout->addWidget(textLabel(link(kMail, QStringLiteral("hello@quillstat.org")), links));

    // The content widget starts without a parent; labels created with this as parent move into it
    // when the layout adds them, because Qt layouts reparent the widgets they manage.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(product);
    layout->addWidget(fLblVersion);
    layout->addWidget(links);
    layout->addWidget(textLabel(QStringLiteral("License"), this, QStringLiteral("heading")));
    layout->addWidget(textLabel(
        QStringLiteral("This software is <b><font color=\"#008000\">FREE</font></b> of charge."), this));
    layout->addWidget(
        textLabel(QStringLiteral("Comments, Feedback, Ideas and Bugs"), this, QStringLiteral("heading")));
    layout->addWidget(textLabel(
        QStringLiteral(
            "If you would like to share your feedback, please get in touch via email or by leaving a "
            "comment in the homepage of the project."),
        this));
    layout->addWidget(textLabel(QStringLiteral("Attribution"), this, QStringLiteral("heading")));
    layout->addWidget(textLabel(QStringLiteral("Icons by the Quillstat contributors: ") +
                                    link(kIcons, QStringLiteral("icon credits")),
                                this));
    layout->addWidget(textLabel(link(kDonate, QStringLiteral("Support Quillstat with a donation")), this));
    // The stretch keeps the labels packed at the top when the scroll area is taller than the
    // content.
    layout->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // Close accepts the dialog, so exec returns Accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* outer = new QVBoxLayout(this);
    // The scroll area takes all extra height (stretch 1), which keeps the close button at the
    // bottom right.
    outer->addWidget(scrollable(content, QStringLiteral("scrollAbout")), 1);
    outer->addWidget(close, 0, Qt::AlignRight);
    fitToScreen(this, QSize(440, 460));
}
