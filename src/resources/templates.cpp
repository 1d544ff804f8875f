/*
 * Gathers the dialog templates, each taken from its own header, into one table of pointers and
 * finds one by number with a linear search. A template missing from the table is found neither by
 * listing nor by number.
 */
#include "resources/templates.h"

#include "resources/about_template.h"
#include "resources/local_settings_template.h"
#include "resources/main_template.h"
#include "resources/partner_template.h"
#include "resources/phone_number_template.h"
#include "resources/profile_template.h"
#include "resources/restart_template.h"

#include <array>

namespace ndis {

namespace {

const std::array Templates = {
    &MainTemplate,    &RestartTemplate,       &AboutTemplate,   &PhoneNumberTemplate,
    &ProfileTemplate, &LocalSettingsTemplate, &PartnerTemplate,
};

} // namespace

std::span<const DialogTemplate* const> AllTemplates()
{
    return Templates;
}

const DialogTemplate* TemplateById(int id)
{
    for (const DialogTemplate* dialog : AllTemplates()) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace ndis
