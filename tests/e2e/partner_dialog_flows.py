#!/usr/bin/env python3
"""The partner dialog: a partner made by keyboard alone, and a service chosen by its name."""

from pathlib import Path

from e2e import MAIN, dialog, expect, main, value, wait_until

PARTNER = dialog("TemplatePartner")


def host_section(path, name):
    """The lines of [Host name] as saved, without the empty line that ends it."""
    lines = Path(path).read_bytes().decode("cp1252").splitlines()
    if f"[Host {name}]" not in lines:
        return None
    start = lines.index(f"[Host {name}]")
    end = lines.index("", start) if "" in lines[start:] else len(lines)
    return lines[start:end]


def flow_new_ppp_partner_by_keyboard(desktop):
    desktop.start_editor("local_ppp_id.cfg")
    desktop.key("alt+n", to=MAIN)
    # A new partner opens on its name; a "." moves on to the next octet.
    desktop.type("Delta", to=PARTNER)
    desktop.key("Tab")
    desktop.type("10.0.2.5")
    # The protocols at 64 Kbit/s: X.75, HDLC, UIFRAMES, X.25, T.70, Cisco HDLC, then PPP, whose
    # settings come next in the tab order once it is chosen.
    desktop.click(PARTNER, "PartnerProtocol")
    desktop.key(*["Down"] * 6)
    desktop.key("Tab")
    desktop.type("delta")
    desktop.key("Tab")
    desktop.type("se cret")
    desktop.key("Return")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: host_section(desktop.config_file, "Delta") is not None)
    expect("the new partner", host_section(desktop.config_file, "Delta"), [
        "[Host Delta]",
        "IP                        = 10.0.2.5",
        "Protocol                  = PPP",
        "Profile                   = Default",
        "ISDNService               = 7",
        "ISDNAddinfo               = 0",
        "LocalTelno                = 2",
        "IN                        = Yes",
        "OUT                       = Yes",
        "CallBack                  = No",
        "PPPid                     = delta",
        "PPPpasswd                 = se cret",
        "PAP                       = Yes",
        "CHAP                      = Yes",
        "INSECURE                  = No",
    ])
    desktop.leave()


def flow_service_chosen_by_typing_its_name(desktop):
    desktop.start_editor("local_ppp_id.cfg")
    # Off the list first: xdotool waits for a pointer move that a click on the same spot lacks.
    desktop._run(["xdotool", "mousemove", "0", "0"])
    desktop.click(MAIN, "MainPartnerList")
    desktop.type("a")
    desktop.key("alt+m")
    desktop.wait_window(PARTNER)
    desktop.click(PARTNER, "PartnerService")
    desktop.key("ctrl+a")
    # The fields follow the name at its last letter, whatever its letter case; Enter is OK.
    desktop.type("btx")
    desktop.key("Return")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: value(desktop.config_file, "Host Alpha", "ISDNService") == "5")
    expect("additional information", value(desktop.config_file, "Host Alpha", "ISDNAddinfo"),
           "0")
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
