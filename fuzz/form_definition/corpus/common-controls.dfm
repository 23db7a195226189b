object frmCommonControls: TfrmCommonControls
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  Caption = '通用控件'
  Font.Charset = GB2312_CHARSET
  Font.Height = -13
  Font.Name = '宋体'
  Menu = mnMain
  TextHeight = 13
  object tbMain: TToolBar
    Left = 0
    Top = 0
    Width = 632
    Height = 24
    ButtonHeight = 22
    ButtonWidth = 50
    Caption = 'tbMain'
    Flat = True
    ShowCaptions = True
    TabOrder = 0
    object btnInsert: TToolButton
      Caption = '保存(&S)'
      ImageIndex = 0
      OnClick = btnInsertClick
    end
    object btnSep: TToolButton
      Style = tbsSeparator
    end
    object btnCheck: TToolButton
      Caption = 'Check'
      Style = tbsCheck
    end
    object ToolButton1: TToolButton
      Caption = 'ViewIcon'
      DropdownMenu = mnList
      Style = tbsDropDown
      OnClick = ToolButton1Click
    end
  end
  object lstCondition: TListView
    Left = 0
    Top = 30
    Width = 200
    Height = 150
    Columns = <
      item
        Alignment = taRightJustify
        Caption = '方案名称'
        Width = 90
      end
      item
        Caption = '创建时间'
        Width = 80
      end>
    HideSelection = False
    PopupMenu = mnList
    RowSelect = True
    SortType = stText
    TabOrder = 1
    ViewStyle = vsReport
    OnEdited = lstConditionEdited
  end
  object tvAccounts: TTreeView
    Left = 210
    Top = 30
    Width = 150
    Height = 150
    HideSelection = False
    Indent = 19
    TabOrder = 2
  end
  object grReceive: TStringGrid
    Left = 0
    Top = 190
    Width = 400
    Height = 120
    ColCount = 3
    DefaultRowHeight = 18
    RowCount = 3
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goAlwaysShowEditor]
    TabOrder = 3
    ColWidths = (
      47
      50
      80)
    Cells = (
      0
      0
      '收件人'
      1
      0
      '姓名'
      2
      0
      '手机号码')
  end
  object ClientDataSet1: TClientDataSet
    FieldDefs = <
      item
        Name = 'NCONDITION'
        DataType = ftString
        Size = 20
      end
      item
        Name = 'CREATOR'
        DataType = ftString
        Size = 20
      end
      item
        Name = 'PROGRAMME'
        DataType = ftString
        Size = 20
      end>
    IndexDefs = <
      item
        Name = 'Index1'
        Fields = 'NCONDITION;CREATOR;PROGRAMME'
      end>
    IndexName = 'Index1'
    ProviderName = 'pvdConSave'
    object ClientDataSet1NCONDITION: TStringField
      DisplayLabel = '方案名称'
      FieldName = 'NCONDITION'
      Size = 20
    end
    object ClientDataSet1CREATOR: TStringField
      FieldName = 'CREATOR'
      Size = 20
    end
    object ClientDataSet1PROGRAMME: TStringField
      FieldName = 'PROGRAMME'
      Size = 20
    end
  end
  object mnList: TPopupMenu
    object N7: TMenuItem
      Caption = '大型图标(&G)'
      Checked = True
      RadioItem = True
      OnClick = N7Click
    end
    object N8: TMenuItem
      Caption = '小型图标(&M)'
      RadioItem = True
      ShortCut = 16430
      OnClick = N8Click
    end
  end
  object mnMain: TMainMenu
    object mnFile: TMenuItem
      Caption = '文件(&F)'
      object mnExit: TMenuItem
        Caption = '退出(&X)'
        ShortCut = 32883
      end
    end
  end
end
