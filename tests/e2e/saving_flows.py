#!/usr/bin/env python3
"""Saving over a file that someone else changed or replaced since the editor read it, what the
save keeps of the old file, and the checks before saving that select the partner the user must
mend."""

import os
import shutil
import stat
import subprocess

from e2e import (FAULTS_LIBRARY, MAIN, Skip, dialog, expect, main, message, partners, sections,
                 value, wait_until)

CHANGED = message("TextFileChangedSinceRead")
PARTNER = dialog("TemplatePartner")
THEIRS = b"[System]\r\n[Host Theirs]\r\nIP = 10.0.0.9\r\n"


def leave_without_saving(desktop):
    desktop.key("Escape", to=MAIN)
    desktop.key("alt+n", to=message("TextSaveQuestion"))
    expect("exit status", desktop.wait_exit(), 0)


def delete_first_partner(desktop):
    desktop.click(MAIN, "MainPartnerList")
    desktop.key("Home", "alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))


def flow_a_file_changed_behind_the_editors_back_is_replaced_only_on_yes(desktop):
    desktop.start_editor("three_partners.cfg")
    delete_first_partner(desktop)
    desktop.config_file.write_bytes(THEIRS)
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=CHANGED)  # No is the default
    desktop.wait_window(MAIN)
    expect("their file", desktop.config_file.read_bytes(), THEIRS)

    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+y", to=CHANGED)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Bravo", "Charlie"])
    # Saved: leaving asks nothing.
    desktop.leave()


def flow_a_link_put_in_the_files_place_is_not_written_through(desktop):
    desktop.start_editor("three_partners.cfg")
    victim = desktop.files / "victim"
    victim.write_bytes(b"someone else's file\n")
    delete_first_partner(desktop)
    desktop.config_file.unlink()
    os.symlink(victim, desktop.config_file)
    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+n", to=CHANGED)
    desktop.wait_window(MAIN)
    expect("victim", victim.read_bytes(), b"someone else's file\n")
    expect("still a link", desktop.config_file.is_symlink(), True)
    leave_without_saving(desktop)


def flow_a_device_put_in_the_files_place_is_not_replaced(desktop):
    desktop.start_editor("three_partners.cfg")
    # A node of the null device where root may make one, else a pipe: neither is a file.
    node = desktop.files / "node"
    if os.geteuid() == 0:
        os.mknod(node, stat.S_IFCHR | 0o600, os.makedev(1, 3))
    else:
        os.mkfifo(node)
    before = node.lstat()
    delete_first_partner(desktop)
    desktop.config_file.unlink()
    os.symlink(node, desktop.config_file)
    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+y", to=CHANGED)
    desktop.key("Return", to=message("TextSaveNotRegularFile"))
    desktop.wait_window(MAIN)
    after = node.lstat()
    expect("the node", (after.st_mode, after.st_ino, after.st_rdev),
           (before.st_mode, before.st_ino, before.st_rdev))
    expect("still a link", os.readlink(desktop.config_file), str(node))
    expect("nothing written", sorted(p.name for p in desktop.config_dir.iterdir()), ["ndis.cfg"])
    leave_without_saving(desktop)


def flow_a_folder_put_in_the_folders_place_is_not_written_into(desktop):
    desktop.start_editor("three_partners.cfg")
    delete_first_partner(desktop)
    moved = desktop.files / "config.moved"
    other = desktop.files / "other"
    other.mkdir()
    desktop.config_dir.rename(moved)
    os.symlink(other, desktop.config_dir)
    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+n", to=CHANGED)
    desktop.wait_window(MAIN)
    expect("the other folder", list(other.iterdir()), [])
    expect("the file loaded", partners(moved / "ndis.cfg"), ["Alpha", "Bravo", "Charlie"])
    leave_without_saving(desktop)


def give_acl(path):
    """Lets user 1234 read and write and the owning group only read, so that the ACL's mask is
    wider than the group's entry."""
    if not shutil.which("setfacl"):
        raise Skip("setfacl is not installed (scripts/setup installs the acl package)")
    os.chmod(path, 0o640)
    done = subprocess.run(["setfacl", "-m", "u:1234:rw,g::r", str(path)], capture_output=True,
                          text=True)
    if done.returncode != 0:
        raise Skip(f"this file system takes no ACL: {done.stderr.strip()}")
    return acl_of(path)


def acl_of(path):
    """The entries of the file's ACL, as getfacl lists them."""
    return subprocess.run(["getfacl", "-cn", str(path)], capture_output=True, text=True,
                          check=True).stdout.split()


def flow_an_acl_is_kept_by_a_save(desktop):
    desktop.start_editor("three_partners.cfg")
    acl = give_acl(desktop.config_file)
    delete_first_partner(desktop)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Bravo", "Charlie"])
    expect("the ACL", acl_of(desktop.config_file), acl)
    desktop.leave()


def flow_an_acl_that_cannot_be_kept_widens_nobodys_access_and_is_named(desktop):
    # The new file refuses the ACL, as one on another kind of disk might.
    environment = {"LD_PRELOAD": str(FAULTS_LIBRARY), "NDISCFG_FAULT": "fsetxattr 1 EIO"}
    # The sanitizers' runtime may not come first among the preloaded libraries.
    if "ASAN_OPTIONS" in os.environ:
        environment["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":verify_asan_link_order=0"
    desktop.start_editor("three_partners.cfg", environment=environment)
    give_acl(desktop.config_file)
    delete_first_partner(desktop)
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=message("TextSaveAttributesNotKept"))
    desktop.wait_window(MAIN)
    expect("saved", partners(desktop.config_file), ["Bravo", "Charlie"])
    expect("no ACL", acl_of(desktop.config_file), ["user::rw-", "group::r--", "other::---"])
    # The owning group reads as before, not writes as the mask allowed the named user.
    expect("mode", oct(desktop.config_file.stat().st_mode & 0o7777), oct(0o640))
    desktop.leave()


def replace_entry(desktop, field, text):
    desktop.click(PARTNER, field)
    desktop.key("ctrl+a")
    desktop.type(text)


def flow_a_name_twice_ignoring_case_selects_the_second_partner_to_rename(desktop):
    desktop.start_editor("case_twins_with_numbers.cfg")
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=message("TextPartnerNameTwice"))
    desktop.key("alt+m", to=MAIN)
    desktop.wait_window(PARTNER)
    replace_entry(desktop, "PartnerName", "Bonn")
    desktop.click(PARTNER, "ButtonOk")
    # Read back, [Host KOELN] took the values of [Host koeln], its address included.
    desktop.key("Return", to=message("TextIpAddressExists"))
    desktop.wait_window(PARTNER)
    replace_entry(desktop, "PartnerIpOctet1", "10.0.1.3")
    desktop.click(PARTNER, "ButtonOk")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: "Host Bonn" in sections(desktop.config_file))
    # Records keep their order: had the first twin been selected, Bonn would come first.
    expect("partners", partners(desktop.config_file), ["koeln", "Bonn"])
    expect("koeln's address", value(desktop.config_file, "Host koeln", "IP"), "10.0.1.2")
    expect("Bonn's address", value(desktop.config_file, "Host Bonn", "IP"), "10.0.1.3")
    desktop.leave()


def flow_a_partner_without_address_is_selected_to_be_given_one(desktop):
    desktop.start_editor("partner_without_address.cfg")
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=message("TextPartnerWithoutAddress"))
    desktop.key("alt+m", to=MAIN)
    desktop.wait_window(PARTNER)
    replace_entry(desktop, "PartnerIpOctet1", "10.0.1.9")
    desktop.click(PARTNER, "ButtonOk")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: value(desktop.config_file, "Host Echo", "IP") == "10.0.1.9")
    expect("partners", partners(desktop.config_file), ["Delta", "Echo"])
    expect("Delta's address", value(desktop.config_file, "Host Delta", "IP"), "10.0.1.2")
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
