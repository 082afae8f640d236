# The configuration's number. The import reads the notes of its latest version.
terraform import orbisk_appsec_version_notes.site 43253
